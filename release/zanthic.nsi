; The installer of Zanthic Screen Saver: one program for 32- and 64-bit
; Windows. makensis is given VERSION, SCR_I686, SCR_X86_64 (the two built
; savers) and OUTFILE; release/CMakeLists.txt does that.
;
; Command line, besides NSIS's own /S (silent):
;   setup /S /CURRENT        also make Zanthic the current screen saver
;   uninstall /S /REMOVESETTINGS   also remove the user's settings
;
; Nothing is started from the temporary folder or the current directory:
; the only program run is the system's control.exe, by its full path.

Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!include MUI2.nsh
!include LogicLib.nsh
!include x64.nsh
!include FileFunc.nsh
!include WinVer.nsh
!include Sections.nsh

!define PRODUCT "Zanthic Screen Saver"
!define MAKER "Brindlewick, Inc."
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define PRODUCT_KEY "Software\Brindlewick\${PRODUCT}"
; The installer's own memory of the user's previous screen saver; not one
; of the saver's settings.
!define SETUP_KEY "${PRODUCT_KEY}\Setup"
!define DESKTOP_KEY "Control Panel\Desktop"
!define SCR "zanthic.scr"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "CompanyName" "${MAKER}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright (C) ${MAKER} MIT licence."

!define MUI_ICON "..\res\monitor.ico"
!define MUI_UNICON "..\res\monitor.ico"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "..\LICENSE"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Open the screen-saver settings"
!define MUI_FINISHPAGE_RUN_FUNCTION OpenScreenSaverSettings
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

Var InstalledKB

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
    ; Installed files take the time of installation, so that the installer
    ; carries no build times and a commit always makes the same bytes.
    SetDateSave off
    ${If} ${RunningX64}
        ; The 64-bit saver into the 64-bit system folder: redirection off
        ; only while that folder is written.
        ${DisableX64FSRedirection}
        SetOutPath "$SYSDIR"
        File "/oname=${SCR}" "${SCR_X86_64}"
        !insertmacro AddFileSize "$SYSDIR\${SCR}"
        ${EnableX64FSRedirection}
        SetOutPath "$WINDIR\SysWOW64"
        File "/oname=${SCR}" "${SCR_I686}"
        !insertmacro AddFileSize "$WINDIR\SysWOW64\${SCR}"
    ${Else}
        SetOutPath "$SYSDIR"
        File "/oname=${SCR}" "${SCR_I686}"
        !insertmacro AddFileSize "$SYSDIR\${SCR}"
    ${EndIf}

    SetOutPath "$INSTDIR"
    File "/oname=LICENSE.txt" "..\LICENSE"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    !insertmacro AddFileSize "$INSTDIR\LICENSE.txt"
    !insertmacro AddFileSize "$INSTDIR\uninstall.exe"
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
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $InstalledKB
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Make it the current screen saver" SecCurrent
    ReadRegStr $0 HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
    ${GetFileName} $0 $1
    ; Remembered only when it is another saver, so that an upgrade keeps
    ; the one from before the first install.
    ${If} $1 != "${SCR}"
        WriteRegStr HKCU "${SETUP_KEY}" "PreviousScreenSaver" $0
    ${EndIf}
    ; The system folder's path as the native system sees it, both kinds.
    WriteRegStr HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE" "$SYSDIR\${SCR}"
SectionEnd

Function .onInit
    ${If} ${RunningX64}
        SetRegView 64
        StrCpy $INSTDIR "$PROGRAMFILES64\${PRODUCT}"
    ${Else}
        StrCpy $INSTDIR "$PROGRAMFILES\${PRODUCT}"
    ${EndIf}
    ; An installed copy is upgraded where it is.
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
        StrCpy $INSTDIR $0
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
    ; The previous screen saver comes back only while Zanthic is the
    ; current one; none at all when there was none before.
    ReadRegStr $0 HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
    ${GetFileName} $0 $1
    ${If} $1 == "${SCR}"
        ReadRegStr $2 HKCU "${SETUP_KEY}" "PreviousScreenSaver"
        ${If} $2 == ""
            DeleteRegValue HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
        ${Else}
            WriteRegStr HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE" $2
        ${EndIf}
    ${EndIf}
    DeleteRegKey HKCU "${SETUP_KEY}"

    ; Only the files the installer wrote, one by one.
    ${If} ${RunningX64}
        ${DisableX64FSRedirection}
        Delete "$SYSDIR\${SCR}"
        ${EnableX64FSRedirection}
        Delete "$WINDIR\SysWOW64\${SCR}"
    ${Else}
        Delete "$SYSDIR\${SCR}"
    ${EndIf}
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    DeleteRegKey /ifempty HKCU "${PRODUCT_KEY}"
    DeleteRegKey /ifempty HKCU "Software\Brindlewick"
SectionEnd

Section /o "un.Remove my settings" UnSecSettings
    DeleteRegKey HKCU "${PRODUCT_KEY}"
    DeleteRegKey /ifempty HKCU "Software\Brindlewick"
SectionEnd

Function un.onInit
    ${If} ${RunningX64}
        SetRegView 64
    ${EndIf}
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/REMOVESETTINGS" $1
    ${IfNot} ${Errors}
        !insertmacro SelectSection ${UnSecSettings}
    ${EndIf}
FunctionEnd
