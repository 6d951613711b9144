#include "config/ColourPickers.h"

#include <string>

#include "config/DialogLanguage.h"
#include "framework/DataExchange.h"
#include "res/resource.h"
#include "settings/ClockSettings.h"
#include "settings/SettingsTable.h"

static_assert(kFollowFace == CLR_DEFAULT);

const CColourPickers::Follower CColourPickers::kFollowers[] = {
    {IDC_DATE_COLOUR, &CColourPickers::m_pickDate, &CClockSettings::m_crDate},
    {IDC_SECOND_COLOUR, &CColourPickers::m_pickSecond, &CClockSettings::m_crSecondHand},
};

void CColourPickers::Attach(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_FACE_COLOUR, m_pickFace);
    DDX_Control(pDX, IDC_DATE_COLOUR, m_pickDate);
    DDX_Control(pDX, IDC_SECOND_COLOUR, m_pickSecond);
}

void CColourPickers::Show(const CDialogLanguage& language, const CClockSettings& settings)
{
    const std::string faceColour = language.TextAnsi(IDS_FACE_COLOUR);
    const std::string moreColours = language.TextAnsi(IDS_MORE_COLOURS);
    for (CColourPickerXP* picker : {&m_pickFace, &m_pickDate, &m_pickSecond})
        picker->SetCustomText(moreColours.c_str());
    m_pickFace.SetRegistrySection(kCustomColoursSection);
    m_pickFace.SetDefaultText("");
    m_pickFace.SetColour(settings.m_crFace);
    for (const Follower& follower : kFollowers) {
        CColourPickerXP& picker = this->*follower.picker;
        picker.SetRegistrySection(kCustomColoursSection);
        picker.SetDefaultText(faceColour.c_str());
        picker.SetDefaultColour(settings.m_crFace);
        picker.SetColour(ShownFollowerColour(settings.*follower.colour, settings.m_crFace));
    }
}

void CColourPickers::Picked(int id, COLORREF cr, CClockSettings& settings)
{
    if (id == IDC_FACE_COLOUR) {
        settings.m_crFace = cr;
        for (const Follower& follower : kFollowers)
            (this->*follower.picker).SetDefaultColour(cr);
        // A picker left on its default box goes on following the face colour.
        for (const Follower& follower : kFollowers)
            if ((this->*follower.picker).GetColour() == kFollowFace)
                settings.*follower.colour = cr;
    }
    for (const Follower& follower : kFollowers)
        if (follower.id == id)
            settings.*follower.colour = StoredFollowerColour(cr, settings.m_crFace);
}
