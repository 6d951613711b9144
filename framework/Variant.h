/*
 * Ties a VARIANT's contents to a scope: it starts empty, and the destructor releases what it then
 * holds.
 */
#pragma once
#include <oaidl.h>
#include <oleauto.h>

// An automation VARIANT that clears itself.
class CVariant {
public:
    CVariant() { ::VariantInit(&m_v); }
    // A bitwise copy would release the same contents twice.
    CVariant(const CVariant&) = delete;
    CVariant& operator=(const CVariant&) = delete;
    ~CVariant() { ::VariantClear(&m_v); }

    VARIANT* Ptr() { return &m_v; }
    VARIANT& Get() { return m_v; }
    const VARIANT& Get() const { return m_v; }

private:
    VARIANT m_v;
};
