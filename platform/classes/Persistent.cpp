#include "platform/classes/Persistent.h"

#include <typeinfo>

void TPersistent::Assign(TPersistent* source) {
    if (source) {
        source->AssignTo(this);
        return;
    }
    throw EConvertError(Format("Cannot assign a %s to a %s", "nil", typeid(*this).name()));
}

void TPersistent::AssignTo(TPersistent* dest) {
    throw EConvertError(Format("Cannot assign a %s to a %s", typeid(*this).name(),
                               dest ? typeid(*dest).name() : "nil"));
}
