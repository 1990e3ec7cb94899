#pragma once
// Root of the component model. The component-model layer extends this file
// (class identity, registry, published properties); these declarations stay stable.

#include <functional>

#include "platform/rtl/SysUtils.h"

class TObject;
using TNotifyEvent = std::function<void(TObject* sender)>;

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

class TPersistent : public TObject {
public:
    // Copies the state of source; the default asks source->AssignTo and raises
    // EConvertError "Cannot assign a %s to a %s" when neither side knows the other.
    virtual void Assign(TPersistent* source);
protected:
    virtual void AssignTo(TPersistent* dest);
    virtual TPersistent* GetOwner() { return nullptr; }
};
