; The installer of Zanthic Screen Saver: one program for 32- and 64-bit
; Windows. makensis is given VERSION (a.b.c), VERSION_QUAD (a.b.0.c),
; SCR_I686, SCR_X86_64 (the two built savers), TEXTS (the folder with
; README.txt, LICENSE.txt, CHANGELOG.txt and licence-page.txt, as
; release/texts.sh writes them), UNINSTALL_EXE (release/uninstall, built)
; and OUTFILE; release/CMakeLists.txt does that. With SIGN, the
; command that signs a file given as its last argument, the uninstaller and
; the installer are signed as makensis writes them.
;
; It speaks the system's interface language where release/languages.nsh
; has it, English otherwise; silent installs too.
;
; Command line, besides NSIS's own /S (silent):
;   setup /S /CURRENT        also make Zanthic the current screen saver
;   uninstall /S /REMOVESETTINGS   also remove the user's settings
; uninstall.exe runs NSIS's uninstaller, uninstall.dat, in place and waits
; for it, so that it returns when all is removed, however it is started.
; Exit codes: 0 done, 3010 done but a saver in use is replaced at the next
; restart, anything else failed (nothing replaced).
;
; Nothing is started from the temporary folder or the current directory:
; the only program run is the system's control.exe, by its full path.

Unicode true
SetCompressor /SOLID lzma
; No file carries its time into the installer, the wizard art of the pages
; included: the same commit makes the same bytes from any checkout.
SetDateSave off
RequestExecutionLevel admin
ManifestDPIAware true

!ifdef SIGN
    !finalize '${SIGN} "%1"'
    !uninstfinalize '${SIGN} "%1"'
!endif

!include MUI2.nsh
!include LogicLib.nsh
!include x64.nsh
!include FileFunc.nsh
!include WordFunc.nsh
!include WinVer.nsh
!include Sections.nsh

!define PRODUCT "Zanthic Screen Saver"
!define MAKER "Brindlewick, Inc."
!define CONTACT "saver@brindlewick.example"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define PRODUCT_SUBKEY "Software\Brindlewick\${PRODUCT}"
; The installer's own memory of the user's previous screen saver; not one
; of the saver's settings.
!define SETUP_SUBKEY "${PRODUCT_SUBKEY}\Setup"
!define DESKTOP_SUBKEY "Control Panel\Desktop"
!define SCR "zanthic.scr"

; The sizes each kind of Windows gets, in KB, for the components page.
!tempfile SIZES
!system 'sh "${__FILEDIR__}/sizes.sh" "${SCR_I686}" "${SCR_X86_64}" "${TEXTS}/README.txt" "${TEXTS}/LICENSE.txt" "${TEXTS}/CHANGELOG.txt" "${UNINSTALL_EXE}" >"${SIZES}"' = 0
!include "${SIZES}"
!delfile "${SIZES}"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "CompanyName" "${MAKER}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright (C) ${MAKER} MIT licence."

!define MUI_ICON "..\res\monitor.ico"
!define MUI_UNICON "..\res\monitor.ico"
!define MUI_WELCOMEFINISHPAGE_BITMAP "wizard.bmp"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "wizard.bmp"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC

Var UserSid      ; the user who started Setup, "" when unknown
Var OtherUser    ; 1 when Setup runs as another user (elevated with other credentials)
Var FinishText
Var Holders      ; what keeps a saver file open, one line each
Var InstalledKB

; Each page's title is the caption alone: the pages' blank subcaption
; would end it in a space.
!macro TitleShow un caption
    Function ${un}TitleShow
        SendMessage $HWNDPARENT ${WM_SETTEXT} 0 "STR:${caption}"
    FunctionEnd
!macroend
!insertmacro TitleShow "" "$(^SetupCaption)"
!insertmacro TitleShow "un." "$(^UninstallCaption)"

!define MUI_PAGE_CUSTOMFUNCTION_SHOW TitleShow
!insertmacro MUI_PAGE_WELCOME
!define MUI_PAGE_CUSTOMFUNCTION_SHOW TitleShow
!define MUI_PAGE_HEADER_TEXT "$(TextLicenceHeader)"
!define MUI_PAGE_HEADER_SUBTEXT "$(TextLicenceSubheader)"
!define MUI_LICENSEPAGE_TEXT_TOP "$(TextLicenceTop)"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "$(TextLicenceBottom)"
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "${TEXTS}\licence-page.txt"
!define MUI_PAGE_CUSTOMFUNCTION_SHOW TitleShow
!insertmacro MUI_PAGE_COMPONENTS
!define MUI_PAGE_CUSTOMFUNCTION_SHOW TitleShow
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TEXT "$FinishText"
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "$(TextRunSettings)"
!define MUI_FINISHPAGE_RUN_FUNCTION OpenScreenSaverSettings
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!define MUI_FINISHPAGE_SHOWREADME_TEXT "$(TextShowReadme)"
!define MUI_PAGE_CUSTOMFUNCTION_SHOW FinishShow
!insertmacro MUI_PAGE_FINISH

!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.TitleShow
!insertmacro MUI_UNPAGE_CONFIRM
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.ComponentsShow
!insertmacro MUI_UNPAGE_COMPONENTS
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.TitleShow
!insertmacro MUI_UNPAGE_INSTFILES
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.TitleShow
!insertmacro MUI_UNPAGE_FINISH

; English first: the language of every system whose own is not here.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "German"
!insertmacro MUI_LANGUAGE "French"
!insertmacro MUI_LANGUAGE "Spanish"
!insertmacro MUI_LANGUAGE "Italian"
!insertmacro MUI_LANGUAGE "PortugueseBR"
!insertmacro MUI_LANGUAGE "Japanese"
!insertmacro MUI_LANGUAGE "SimpChinese"
!insertmacro MUI_LANGUAGE "Russian"
!insertmacro MUI_LANGUAGE "Korean"
; Laid out right to left, as the language files ask.
!insertmacro MUI_LANGUAGE "Arabic"
!insertmacro MUI_LANGUAGE "Hebrew"
; Hebrew Windows draws its dialogs in Microsoft Sans Serif, where Tahoma may
; have no Hebrew.
SetFont /LANG=${LANG_HEBREW} "Microsoft Sans Serif" 8
!include /CHARSET=UTF8 "${__FILEDIR__}\languages.nsh"

; Functions both the installer and the uninstaller need.
!macro SharedFunctions un

; $UserSid: the user of the desktop's shell, who started Setup; $OtherUser
; when Setup itself runs as someone else.
Function ${un}FindUser
    StrCpy $UserSid ""
    StrCpy $OtherUser 0
    System::Call 'user32::GetShellWindow() p.r0'
    ${If} $0 P<> 0
        System::Call 'user32::GetWindowThreadProcessId(p r0, *i .r1)'
        System::Call 'kernel32::OpenProcess(i 0x400, i 0, i r1) p.r2'
        ${If} $2 P<> 0
            Push $2
            Call ${un}TokenSid
            Pop $UserSid
            System::Call 'kernel32::CloseHandle(p r2)'
        ${EndIf}
    ${EndIf}
    System::Call 'kernel32::GetCurrentProcess() p.r2'
    Push $2
    Call ${un}TokenSid
    Pop $3
    ${If} $UserSid == ""
        StrCpy $UserSid $3
    ${ElseIf} $UserSid != $3
        StrCpy $OtherUser 1
    ${EndIf}
FunctionEnd

; TokenSid: process handle on the stack in, its user's SID as text out ("").
Function ${un}TokenSid
    Exch $0
    Push $1
    Push $2
    Push $3
    Push $4
    StrCpy $4 ""
    System::Call 'advapi32::OpenProcessToken(p r0, i 8, *p .r1) i.r2'
    ${If} $2 <> 0
        System::Call 'advapi32::GetTokenInformation(p r1, i 1, p 0, i 0, *i .r2)'
        ${If} $2 > 0
            System::Alloc $2
            Pop $3
            System::Call 'advapi32::GetTokenInformation(p r1, i 1, p r3, i r2, *i .r2) i.r0'
            ${If} $0 <> 0
                System::Call '*$3(p .r0)'
                System::Call 'advapi32::ConvertSidToStringSidW(p r0, *p .r2) i.r0'
                ${If} $0 <> 0
                    System::Call '*$2(&w256 .r4)'
                    System::Call 'kernel32::LocalFree(p r2)'
                ${EndIf}
            ${EndIf}
            System::Free $3
        ${EndIf}
        System::Call 'kernel32::CloseHandle(p r1)'
    ${EndIf}
    Pop $3
    Pop $2
    Pop $1
    StrCpy $0 $4
    Pop $4
    Exch $0
FunctionEnd

; FreeFile: the full path of an installed saver on the stack in (the
; caller sets the file system's redirection). A preview running that file
; is ended (it has nothing to save); what else keeps it open is added to
; $Holders.
Function ${un}FreeFile
    Exch $R0
    Push $R1
    Push $R2
    Push $R3
    Push $R4
    Push $R5
    Push $R6
    Push $R7
    Push $R8
    ${If} ${FileExists} $R0
        ; The running copies of this file, by their image path.
        StrCpy $R8 0
        System::Call 'kernel32::CreateToolhelp32Snapshot(i 2, i 0) p.R1'
        System::Call '*(i 556, i, i, i, i, i, i, i, i, &w260) p.R2'
        System::Call 'kernel32::Process32FirstW(p R1, p R2) i.R3'
        ${DoWhile} $R3 <> 0
            System::Call '*$R2(i, i, i .R4, i, i, i, i, i, i, &w260 .R5)'
            ${If} $R5 == "${SCR}"
                System::Call 'kernel32::OpenProcess(i 0x101001, i 0, i R4) p.R6'
                ${If} $R6 P<> 0
                    StrCpy $R7 ""
                    System::Call 'kernel32::QueryFullProcessImageNameW(p R6, i 0, w .R7, *i ${NSIS_MAX_STRLEN})'
                    ${If} $R7 == $R0
                        Push $R4
                        Call ${un}ShownWindow
                        Pop $R5
                        ${If} $R5 == ""
                            ; No window of its own: a preview inside another
                            ; program's window.
                            System::Call 'kernel32::TerminateProcess(p R6, i 0)'
                            System::Call 'kernel32::WaitForSingleObject(p R6, i 5000)'
                            DetailPrint "$(TextEndedPreview)"
                        ${ElseIf} $R5 == "#32770"
                            StrCpy $Holders "$Holders$\r$\n$(TextHeldBySettings)"
                            StrCpy $R8 1
                        ${Else}
                            StrCpy $Holders "$Holders$\r$\n$(TextHeldByFullScreen)"
                            StrCpy $R8 1
                        ${EndIf}
                    ${EndIf}
                    System::Call 'kernel32::CloseHandle(p R6)'
                ${EndIf}
            ${EndIf}
            System::Call 'kernel32::Process32NextW(p R1, p R2) i.R3'
        ${Loop}
        System::Free $R2
        System::Call 'kernel32::CloseHandle(p R1)'
        ; Open for writing, or held by something not found above.
        ClearErrors
        FileOpen $R1 $R0 a
        ${If} ${Errors}
            ${If} $R8 = 0
                StrCpy $Holders "$Holders$\r$\n$(TextHeldByOther)"
            ${EndIf}
        ${Else}
            FileClose $R1
        ${EndIf}
    ${EndIf}
    Pop $R8
    Pop $R7
    Pop $R6
    Pop $R5
    Pop $R4
    Pop $R3
    Pop $R2
    Pop $R1
    Pop $R0
FunctionEnd

; ShownWindow: a process id on the stack in; the class of its first visible
; top-level window out, "" when it shows none.
Function ${un}ShownWindow
    Exch $0
    Push $1
    Push $2
    Push $3
    StrCpy $3 ""
    StrCpy $1 0
    ${Do}
        System::Call 'user32::FindWindowExW(p 0, p r1, p 0, p 0) p.r1'
        ${If} $1 P= 0
            ${Break}
        ${EndIf}
        System::Call 'user32::GetWindowThreadProcessId(p r1, *i .r2)'
        ${If} $2 = $0
            System::Call 'user32::IsWindowVisible(p r1) i.r2'
            ${If} $2 <> 0
                System::Call 'user32::GetClassNameW(p r1, w .r3, i 256)'
                ${Break}
            ${EndIf}
        ${EndIf}
    ${Loop}
    Pop $2
    Pop $1
    StrCpy $0 $3
    Pop $3
    Exch $0
FunctionEnd

; FreeSavers: ends the previews of the installed savers and says in
; $Holders what else keeps them open ("" when they can be replaced).
Function ${un}FreeSavers
    StrCpy $Holders ""
    ${If} ${RunningX64}
        ${DisableX64FSRedirection}
        Push "$SYSDIR\${SCR}"
        Call ${un}FreeFile
        ${EnableX64FSRedirection}
        Push "$WINDIR\SysWOW64\${SCR}"
        Call ${un}FreeFile
    ${Else}
        Push "$SYSDIR\${SCR}"
        Call ${un}FreeFile
    ${EndIf}
FunctionEnd

; WaitForSavers: interactively, asks until the savers are free or the user
; cancels (then Setup ends with nothing changed); silently, goes on, and
; the files in use are replaced at the next restart.
Function ${un}WaitForSavers
    ${Do}
        Call ${un}FreeSavers
        ${If} $Holders == ""
        ${OrIf} ${Silent}
            ${Break}
        ${EndIf}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(TextInUse)" IDRETRY +2
        Quit
    ${Loop}
FunctionEnd

!macroend
!insertmacro SharedFunctions ""
!insertmacro SharedFunctions "un."

; The profile of the user who started Setup: HKU under that user's SID,
; HKCU when it is not known.
!macro UserRead var subkey name
    ${If} $UserSid == ""
        ReadRegStr ${var} HKCU "${subkey}" "${name}"
    ${Else}
        ReadRegStr ${var} HKU "$UserSid\${subkey}" "${name}"
    ${EndIf}
!macroend
!macro UserWrite subkey name value
    ${If} $UserSid == ""
        WriteRegStr HKCU "${subkey}" "${name}" "${value}"
    ${Else}
        WriteRegStr HKU "$UserSid\${subkey}" "${name}" "${value}"
    ${EndIf}
!macroend
!macro UserDeleteValue subkey name
    ${If} $UserSid == ""
        DeleteRegValue HKCU "${subkey}" "${name}"
    ${Else}
        DeleteRegValue HKU "$UserSid\${subkey}" "${name}"
    ${EndIf}
!macroend
!macro UserDeleteKey opts subkey
    ${If} $UserSid == ""
        DeleteRegKey ${opts} HKCU "${subkey}"
    ${Else}
        DeleteRegKey ${opts} HKU "$UserSid\${subkey}"
    ${EndIf}
!macroend

; PutSaver <file> <source>: a saver into place; when it is in use, at the
; next restart. A failure stops Setup, silently with a non-zero exit code.
!macro PutSaver file source
    ; Unpacked beside it first, so that a file in use can still be swapped
    ; at the restart. An ended preview may hold it a moment longer.
    ClearErrors
    File "/oname=${file}.new" "${source}"
    ${IfNot} ${Errors}
        StrCpy $2 0
        ${Do}
            ClearErrors
            Delete "${file}"
            ${IfNot} ${Errors}
                Rename "${file}.new" "${file}"
                ${IfNot} ${Errors}
                    ${Break}
                ${EndIf}
            ${EndIf}
            IntOp $2 $2 + 1
            ${If} $2 >= 10
                ClearErrors
                Rename /REBOOTOK "${file}.new" "${file}"
                ${Break}
            ${EndIf}
            Sleep 300
        ${Loop}
    ${EndIf}
    ${If} ${Errors}
        SetErrorLevel 2
        StrCpy $3 "${file}"
        Abort "$(TextCouldNotWrite)"
    ${EndIf}
    !insertmacro AddFileSize "${file}"
!macroend

; AddFileSize <path>: adds the file's size to $InstalledKB (in bytes until
; the end of the section).
!macro AddFileSize path
    FileOpen $0 "${path}" r
    FileSeek $0 0 END $1
    FileClose $0
    IntOp $InstalledKB $InstalledKB + $1
!macroend

Section "${PRODUCT}" SecSaver
    SectionIn RO
    StrCpy $InstalledKB 0
    SetOverwrite on
    Call WaitForSavers
    ${If} ${RunningX64}
        ; The 64-bit saver into the 64-bit system folder: redirection off
        ; only while that folder is written.
        ${DisableX64FSRedirection}
        SetOutPath "$SYSDIR"
        ${If} ${AtLeastWin7}
            !insertmacro PutSaver "$SYSDIR\${SCR}" "${SCR_X86_64}"
        ${Else}
            ; The 64-bit saver's header asks for Windows 7: on 64-bit XP and
            ; Vista the 32-bit saver serves the 64-bit folder too.
            !insertmacro PutSaver "$SYSDIR\${SCR}" "${SCR_I686}"
        ${EndIf}
        ${EnableX64FSRedirection}
        SetOutPath "$WINDIR\SysWOW64"
        !insertmacro PutSaver "$WINDIR\SysWOW64\${SCR}" "${SCR_I686}"
    ${Else}
        SetOutPath "$SYSDIR"
        !insertmacro PutSaver "$SYSDIR\${SCR}" "${SCR_I686}"
    ${EndIf}

    SetOutPath "$INSTDIR"
    File "${TEXTS}\LICENSE.txt"
    File "${TEXTS}\README.txt"
    File "${TEXTS}\CHANGELOG.txt"
    File "/oname=uninstall.exe" "${UNINSTALL_EXE}"
    WriteUninstaller "$INSTDIR\uninstall.dat"
    !insertmacro AddFileSize "$INSTDIR\LICENSE.txt"
    !insertmacro AddFileSize "$INSTDIR\README.txt"
    !insertmacro AddFileSize "$INSTDIR\CHANGELOG.txt"
    !insertmacro AddFileSize "$INSTDIR\uninstall.exe"
    !insertmacro AddFileSize "$INSTDIR\uninstall.dat"
    IntOp $InstalledKB $InstalledKB + 1023
    IntOp $InstalledKB $InstalledKB / 1024

    ; The entry in the system's list of installed programs; an upgrade
    ; writes it anew over the old one.
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${MAKER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\uninstall.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Contact" "${CONTACT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "HelpLink" "mailto:${CONTACT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Readme" "$INSTDIR\README.txt"
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $InstalledKB
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1

    ${If} ${RebootFlag}
        DetailPrint "$(TextRestartReplaces)"
        SetErrorLevel 3010
    ${EndIf}
SectionEnd

Section "$(TextSecCurrent)" SecCurrent
    !insertmacro UserRead $0 "${DESKTOP_SUBKEY}" "SCRNSAVE.EXE"
    ${GetFileName} $0 $1
    ; Remembered only when it is another saver, so that an upgrade keeps
    ; the one from before the first install.
    ${If} $1 != "${SCR}"
        !insertmacro UserWrite "${SETUP_SUBKEY}" "PreviousScreenSaver" $0
    ${EndIf}
    ; The system folder's path as the native system sees it, both kinds.
    !insertmacro UserWrite "${DESKTOP_SUBKEY}" "SCRNSAVE.EXE" "$SYSDIR\${SCR}"
SectionEnd

Function .onInit
    ${If} ${RunningX64}
        SetRegView 64
        StrCpy $INSTDIR "$PROGRAMFILES64\${PRODUCT}"
        IntOp $0 ${KB_I686} + ${KB_X86_64}
        ${IfNot} ${AtLeastWin7}
            IntOp $0 ${KB_I686} + ${KB_I686}
        ${EndIf}
    ${Else}
        StrCpy $INSTDIR "$PROGRAMFILES\${PRODUCT}"
        StrCpy $0 ${KB_I686}
    ${EndIf}
    IntOp $0 $0 + ${KB_TEXTS}
    SectionSetSize ${SecSaver} $0
    SectionSetSize ${SecCurrent} 0
    Call FindUser
    StrCpy $FinishText "$(TextFinish)"
    ${If} $OtherUser = 1
        StrCpy $FinishText "$FinishText$\r$\n$\r$\n$(TextOtherUser)"
    ${EndIf}

    ; An installed copy is upgraded where it is; a newer one only when asked.
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
        StrCpy $INSTDIR $0
    ${EndIf}
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "DisplayVersion"
    ${If} $0 != ""
        ; Three numbers a.b.c stand for the file version a.b.0.c.
        ${WordFind} $0 "." "#" $1
        ${If} $1 = 3
            ${WordFind} $0 "." "+1" $2
            ${WordFind} $0 "." "+2" $3
            ${WordFind} $0 "." "+3" $4
            StrCpy $1 "$2.$3.0.$4"
        ${Else}
            StrCpy $1 $0
        ${EndIf}
        ${VersionCompare} $1 "${VERSION_QUAD}" $2
        ${If} $2 = 1
            MessageBox MB_OKCANCEL|MB_ICONEXCLAMATION|MB_DEFBUTTON2 "$(TextNewerInstalled)" /SD IDOK IDOK +2
            Quit
        ${EndIf}
    ${EndIf}

    ; Deployed silently, the administrator's own screen saver stays as it
    ; is unless asked.
    ${If} ${Silent}
        ${GetParameters} $0
        ClearErrors
        ${GetOptions} $0 "/CURRENT" $1
        ${If} ${Errors}
            !insertmacro UnselectSection ${SecCurrent}
        ${EndIf}
    ${Else}
        Call WaitForSavers
    ${EndIf}
FunctionEnd

Function FinishShow
    Call TitleShow
    ; Opened from here, the settings would be those of the elevating user.
    ${If} $OtherUser = 1
        SendMessage $mui.FinishPage.Run ${BM_SETCHECK} ${BST_UNCHECKED} 0
        ShowWindow $mui.FinishPage.Run ${SW_HIDE}
    ${EndIf}
FunctionEnd

Function OpenScreenSaverSettings
    ${If} ${AtLeastWinVista}
        Exec '"$SYSDIR\control.exe" desk.cpl,,@screensaver'
    ${Else}
        Exec '"$SYSDIR\control.exe" desk.cpl'
    ${EndIf}
FunctionEnd

Section "un.${PRODUCT}" UnSecSaver
    SectionIn RO
    Call un.WaitForSavers
    ; The previous screen saver comes back only while Zanthic is the
    ; current one; none at all when there was none before.
    !insertmacro UserRead $0 "${DESKTOP_SUBKEY}" "SCRNSAVE.EXE"
    ${GetFileName} $0 $1
    ${If} $1 == "${SCR}"
        !insertmacro UserRead $2 "${SETUP_SUBKEY}" "PreviousScreenSaver"
        ${If} $2 == ""
            !insertmacro UserDeleteValue "${DESKTOP_SUBKEY}" "SCRNSAVE.EXE"
        ${Else}
            !insertmacro UserWrite "${DESKTOP_SUBKEY}" "SCRNSAVE.EXE" $2
        ${EndIf}
    ${EndIf}
    !insertmacro UserDeleteKey "" "${SETUP_SUBKEY}"

    ; Only the files the installer wrote, one by one.
    ${If} ${RunningX64}
        ${DisableX64FSRedirection}
        Delete /REBOOTOK "$SYSDIR\${SCR}"
        ${EnableX64FSRedirection}
        Delete /REBOOTOK "$WINDIR\SysWOW64\${SCR}"
    ${Else}
        Delete /REBOOTOK "$SYSDIR\${SCR}"
    ${EndIf}
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\CHANGELOG.txt"
    ; uninstall.exe, which started this, takes this file, itself and the
    ; folder when this ends. Run otherwise (not in place), this goes now.
    ${If} $EXEDIR != $INSTDIR
        Delete "$INSTDIR\uninstall.dat"
        Delete "$INSTDIR\uninstall.exe"
        RMDir "$INSTDIR"
    ${EndIf}
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    !insertmacro UserDeleteKey /ifempty "${PRODUCT_SUBKEY}"
    !insertmacro UserDeleteKey /ifempty "Software\Brindlewick"
    ${If} ${RebootFlag}
        SetErrorLevel 3010
    ${EndIf}
SectionEnd

Section /o "un.$(TextUnSecSettings)" UnSecSettings
    !insertmacro UserDeleteKey "" "${PRODUCT_SUBKEY}"
    !insertmacro UserDeleteKey /ifempty "Software\Brindlewick"
SectionEnd

Function un.onInit
    ${If} ${RunningX64}
        SetRegView 64
    ${EndIf}
    Call un.FindUser
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/REMOVESETTINGS" $1
    ${IfNot} ${Errors}
        !insertmacro SelectSection ${UnSecSettings}
    ${EndIf}
FunctionEnd

Function un.ComponentsShow
    Call un.TitleShow
    ; The uninstaller needs no space: no "Space required" figure.
    FindWindow $0 "#32770" "" $HWNDPARENT
    GetDlgItem $1 $0 1023
    ShowWindow $1 ${SW_HIDE}
FunctionEnd
