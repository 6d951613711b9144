#include "clock/ClockView.h"

#include <algorithm>

#include "settings/ClockSettings.h"

CClockView::CClockView(const CClockSettings& settings, UINT nDpi, DWORD dwNow)
    : m_pFace(std::make_unique<CClockFace>(settings, nDpi)), m_dwLastStep(dwNow)
{
}

bool CClockView::Step(CCanvas* pCanvas, DWORD dwNow, CDamage* pDamage)
{
    if (m_bRested) {
        // The frames of the beat since the last step, this one included.
        const DWORD frames = (dwNow - m_dwLastStep + kFramePeriod / 2) / kFramePeriod;
        if (frames > 1)
            m_pFace->CatchUp(frames - 1, m_ptRestTarget);
        m_bRested = false;
    }
    m_dwLastStep = dwNow;
    if (pCanvas && !m_pFace->IsStepPending())
        m_pFace->Step(pCanvas);
    CDamage damage;
    m_pFace->TakeDamage(&damage);
    damage.Add(m_stale);
    m_stale.Clear();
    if (!m_rcArea.IsRectEmpty())
        damage.ClipTo(m_rcArea);
    if (damage.IsEmpty()) {
        m_pFace->DropStep();  // nothing on screen changes
        return false;
    }
    pDamage->Add(damage);
    return true;
}

void CClockView::Frame(CCanvas* pCanvas, DWORD dwNow, const RECT& rcArea, CDamage* pDamage)
{
    SetArea(rcArea);
    Step(pCanvas, dwNow, pDamage);
    pDamage->ClipTo(rcArea);
    pDamage->Simplify();
}

unsigned CClockView::FramesToNextChange() const
{
    if (!m_stale.IsEmpty())
        return 1;
    const DWORD due = m_pFace->GetNextChangeDue();
    const unsigned frames = std::max<unsigned>((due + kFramePeriod - 1) / kFramePeriod, 1);
    const unsigned still = m_pFace->FramesUnchanged(frames, m_dwLastStep, kFramePeriod);
    return std::min(still + 1, frames);
}

void CClockView::Rest()
{
    m_bRested = true;
    m_ptRestTarget = m_pFace->GetTarget();
}

bool CClockView::IsRestBroken() const
{
    return m_bRested && (m_pFace->GetTarget() != m_ptRestTarget || m_pFace->IsChangePending() || !m_stale.IsEmpty());
}

void CClockView::Resume(DWORD dwNow)
{
    m_dwLastStep = dwNow;
    m_bRested = false;
}
