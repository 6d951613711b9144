#pragma once
#include <guiddef.h>
#include <oaidl.h>

// The identifiers the Outlook source holds: Outlook's automation
// interfaces, its application events and the two events it handles.
namespace outlook {
// {00063001-0000-0000-C000-000000000046} and its neighbours share all but the first field.
constexpr GUID OutlookGuid(unsigned long first) { return {first, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}}; }

inline constexpr GUID kIidApplication = OutlookGuid(0x00063001);
inline constexpr GUID kIidNameSpace = OutlookGuid(0x00063002);
inline constexpr GUID kIidMapiFolder = OutlookGuid(0x00063006);
inline constexpr GUID kIidItems = OutlookGuid(0x00063041);
inline constexpr GUID kIidAppointmentItem = OutlookGuid(0x00063033);
inline constexpr GUID kIidMailItem = OutlookGuid(0x00063034);
inline constexpr GUID kIidTaskItem = OutlookGuid(0x00063035);
inline constexpr GUID kIidApplicationEvents = OutlookGuid(0x0006304E);
inline constexpr GUID kIidConnectionPointContainer = {
    0xB196B284, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
inline constexpr GUID kIidDispatch = {0x00020400, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr GUID kIidUnknown = {0x00000000, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

inline constexpr DISPID kDispidNewMail = 0xF003;
inline constexpr DISPID kDispidReminder = 0xF004;
inline constexpr long kFolderCalendar = 9;  // olFolderCalendar
}  // namespace outlook
