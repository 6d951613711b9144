#pragma once
#include <windows.h>

#include "controls/ColourPickerXP.h"

class CClockSettings;
class CDataExchange;
class CDialogLanguage;

// The face's, the date's and the second hand's colour pickers: their texts,
// the stored colours shown, and a pick taken into the record, the date and
// the hand following the face's colour while left on their default box.
class CColourPickers {
public:
    // The pickers on the dialog's controls.
    void Attach(CDataExchange* pDX);
    void Show(const CDialogLanguage& language, const CClockSettings& settings);
    // The picker of that id chose the colour.
    void Picked(int id, COLORREF cr, CClockSettings& settings);

    CColourPickerXP& Face() { return m_pickFace; }
    CColourPickerXP& Date() { return m_pickDate; }
    CColourPickerXP& Second() { return m_pickSecond; }

private:
    // The pickers whose colour may follow the face's.
    struct Follower {
        int id;
        CColourPickerXP CColourPickers::*picker;
        COLORREF CClockSettings::*colour;
    };
    static const Follower kFollowers[];

    CColourPickerXP m_pickFace;
    CColourPickerXP m_pickDate;
    CColourPickerXP m_pickSecond;
};
