#pragma once
#include <string>

#include "base/Object.h"
#include "base/OleDateTime.h"

// One reminder (appointment, flagged e-mail or task) shown as one line of
// text. Immutable; only its wording follows the current date.
class CNotificationItem : public CObject {
public:
    // The date keeps the status it comes with: a date that could not be
    // converted stays invalid and is never taken for today or tomorrow.
    CNotificationItem(const std::string& strSubject, const COleDateTime& dtWhen)
        : m_strSubject(strSubject), m_dtWhen(dtWhen)
    {
    }

    // Replaces strText with the item's line, worded for the current date.
    virtual void GetText(std::string& strText) const = 0;

    const std::string m_strSubject;
    const COleDateTime m_dtWhen;

protected:
    // Calendar dates in local time against now (GetText reads the clock
    // once per line, so a line drawn at midnight never mixes two dates).
    bool IsToday(const COleDateTime& now) const;
    bool IsTomorrow(const COleDateTime& now) const;
    // prefix + subject, then ", " when there is a subject.
    std::string StartLine(const char* pPrefix) const;
    // "today at 02:30 PM", "tomorrow at ..." or the long date and time.
    std::string WhenPhrase(const COleDateTime& now) const;
};
