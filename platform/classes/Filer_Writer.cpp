/*
 * Writes a component tree to a stream as tagged binary data. After one signature, a component goes
 * out as class name, name, properties and then its children, with both lists closed by
 * WriteListEnd. WriteComponentData recurses over the children and WriteProperty over nested
 * objects and collections. They share depth_, which bounds the nesting, and propPath_, the dotted
 * prefix that WritePropName puts before a property name. Value writers put a type tag before the
 * data, so a property name must be followed by exactly one value.
 */
#include "platform/classes/Filer.h"

#include <climits>

#include "platform/rtl/ScopeExit.h"

namespace {
constexpr int kMaxDepth = 64;

// One level deeper for the caller's scope.
TSavedValue<int> Deeper(int& depth) {
    // A component's properties take a level of their own, so in a chain of nested components the
    // 63rd is the last that fits: its properties run at level 64.
    if (depth >= kMaxDepth) throw EWriteError("Objects nested too deeply to write (a cycle?)");
    return TSavedValue<int>(depth, depth + 1);
}

bool IsAscii(const String& s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}
}  // namespace

void TStream::WriteComponent(TComponent* instance) { WriteDescendent(instance, nullptr); }

void TStream::WriteDescendent(TComponent* instance, TComponent* ancestor) {
    TWriter w(this);
    w.WriteDescendent(instance, ancestor);
}

void TWriter::WriteSignature() { stream_->WriteBuffer("TPF0", 4); }

void TWriter::WriteRootComponent(TComponent* root) { WriteDescendent(root, nullptr); }

void TWriter::WriteDescendent(TComponent* root, TComponent* ancestor) {
    // The root must be set first: GetChildren is given root_, and ComponentRefName decides by
    // lookupRoot_ whether a reference needs its owner's name.
    SetRoot(root);
    ancestor_ = ancestor;
    WriteSignature();
    WriteComponent(root);
}

void TWriter::WriteComponent(TComponent* component) {
    const bool was = component->InState(csWriting);
    // Puts back the earlier state instead of clearing it, also when writing throws, so a component
    // already marked as writing stays marked.
    const TScopeExit restore([&] { component->SetState(csWriting, was); });
    component->SetState(csWriting, true);
    WriteComponentData(component);
}

void TWriter::WriteComponentData(TComponent* c) {
    const auto depth = Deeper(depth_);
    WriteStr(c->ClassName());
    WriteStr(c->Name());
    // Property names of this component start without the prefix of whatever object is being
    // written around it.
    const TSavedValue path(propPath_, String());
    WriteProperties(c);
    WriteListEnd();
    // Children are collected first, so the enumeration has finished before the recursion starts.
    std::vector<TComponent*> children;
    c->GetChildren([&](TComponent* child) { children.push_back(child); }, root_);
    for (TComponent* child : children) WriteComponent(child);
    WriteListEnd();
}

void TWriter::WriteProperties(TPersistent* instance) {
    const auto depth = Deeper(depth_);
    for (const auto& p : GetPropList(instance))
        if (p->IsReadable() && p->IsStored(instance)) WriteProperty(instance, *p);
    // Data that is not a listed property comes last: the instance calls back into DefineProperty
    // or DefineBinaryProperty, under the same prefix.
    instance->DefineProperties(this);
}

void TWriter::WriteProperty(TPersistent* instance, const TPropInfo& p) {
    switch (p.Kind) {
    case TPropKind::Boolean:
        if (p.IsDefault(instance)) return;
        WritePropName(p.Name);
        WriteBoolean(p.GetOrd(instance) != 0);
        return;
    case TPropKind::Integer:
    case TPropKind::Color: {
        if (p.IsDefault(instance)) return;
        int64_t v = p.GetOrd(instance);
        // 32-bit unsigned values (colours) travel as their signed 32-bit image.
        if (p.Kind == TPropKind::Color && v > INT32_MAX && v <= int64_t(UINT32_MAX)) v = int64_t(int32_t(uint32_t(v)));
        WritePropName(p.Name);
        String ident;
        // The lookup gets the folded value too. A colour of 0xFF000000 is -16777216 by now and,
        // without an identifier, takes four data bytes instead of eight.
        if (!p.IdentType.empty() && IntToIdent(p.IdentType, v, ident)) WriteIdent(ident);
        else WriteInteger(v);
        return;
    }
    case TPropKind::Enumeration: {
        if (p.IsDefault(instance)) return;
        int64_t v = p.GetOrd(instance);
        WritePropName(p.Name);
        String name = p.Enum ? GetEnumName(*p.Enum, v) : String();
        if (name.empty()) WriteInteger(v);
        else WriteIdent(name);
        return;
    }
    case TPropKind::Set: {
        if (p.IsDefault(instance)) return;
        uint64_t bits = static_cast<uint64_t>(p.GetOrd(instance));
        std::vector<String> names;
        // Bit i stands for the i-th name, so bits 101 with the names a, b, c write a and c. The
        // limit of 64 keeps the shift within the width of the type.
        for (size_t i = 0; p.Enum && i < p.Enum->Names.size() && i < 64; ++i)
            if (bits & (uint64_t{1} << i)) names.push_back(p.Enum->Names[i]);
        WritePropName(p.Name);
        WriteSet(names);
        return;
    }
    case TPropKind::Float:
        if (p.IsDefault(instance)) return;
        WritePropName(p.Name);
        WriteFloat(p.GetFloat(instance));
        return;
    case TPropKind::Text:
        if (p.IsDefault(instance)) return;
        WritePropName(p.Name);
        WriteString(p.GetStr(instance));
        return;
    case TPropKind::Event: {
        String handler = p.GetStr ? p.GetStr(instance) : String();
        // An event is stored as the name of its handler; without a name there is nothing to refer
        // to.
        if (handler.empty()) return;
        WritePropName(p.Name);
        WriteIdent(handler);
        return;
    }
    case TPropKind::Component: {
        auto* target = p.GetObj(instance);
        if (!target) return;
        // Only a reference is written, not the component itself. The unchecked cast relies on the
        // property kind to guarantee a component.
        String ref = ComponentRefName(static_cast<TComponent*>(target));
        if (ref.empty()) return;
        WritePropName(p.Name);
        WriteIdent(ref);
        return;
    }
    case TPropKind::Object: {
        TPersistent* obj = p.GetObj(instance);
        if (!obj || obj->Is<TComponent>()) return;
        if (obj->Is<TCollection>()) {
            auto* col = static_cast<TCollection*>(obj);
            if (col->Count() == 0) return;
            WritePropName(p.Name);
            WriteCollection(col);
            return;
        }
        // A nested object gets no entry of its own; its properties are flattened into dotted
        // names. Size inside Font is written as Font.Size, and an object with nothing to store
        // leaves no trace.
        const TSavedValue path(propPath_, propPath_ + p.Name + ".");
        WriteProperties(obj);
        return;
    }
    }
}

void TWriter::WriteCollection(TCollection* collection) {
    const auto depth = Deeper(depth_);
    WriteValue(vaCollection);
    // Names inside an item are relative to that item, so the prefix leading to the collection must
    // not be repeated in them.
    TSavedValue path(propPath_, String());
    for (int i = 0; i < collection->Count(); ++i) {
        WriteListBegin();
        WriteProperties(collection->Items(i));
        WriteListEnd();
    }
    path.End();
    WriteListEnd();
}

// Gives the bare name for the lookup root and for what it owns, and Owner.Name for a component of
// another named owner. An unnamed component yields an empty string, which makes WriteProperty skip
// the reference.
String TWriter::ComponentRefName(TComponent* c) const {
    if (c->Name().empty()) return "";
    if (c == lookupRoot_ || c->Owner() == lookupRoot_) return c->Name();
    if (c->Owner() && !c->Owner()->Name().empty()) return c->Owner()->Name() + "." + c->Name();
    return c->Name();
}

void TWriter::DefineProperty(const String& name, TReaderProc, TWriterProc writeData, bool hasData) {
    if (!hasData || !writeData) return;
    WritePropName(name);
    writeData(this);
}

void TWriter::DefineBinaryProperty(const String& name, TStreamProc, TStreamProc writeData, bool hasData) {
    if (!hasData || !writeData) return;
    // Buffered because the block's size goes before its bytes. It also means that a writeData that
    // throws has put neither name nor data into the target stream.
    TMemoryStream data;
    writeData(&data);
    WritePropName(name);
    WriteBinaryBlock(data.Memory(), data.Size());
}

void TWriter::WriteValue(TValueType v) { stream_->WriteUInt8(v); }

// The 255-byte limit of WriteStr applies to the prefix and the name together.
void TWriter::WritePropName(const String& name) { WriteStr(propPath_ + name); }

void TWriter::WriteStr(const String& s) {
    if (s.size() > 255) throw EWriteError(Format("Name too long to write: %s...", s.substr(0, 32)));
    stream_->WriteUInt8(static_cast<uint8_t>(s.size()));
    stream_->WriteBuffer(s.data(), static_cast<int64_t>(s.size()));
}

void TWriter::WriteBoolean(bool v) { WriteValue(v ? vaTrue : vaFalse); }

// Picks the smallest type that holds the value: 127 takes a tag and one byte, 128 a tag and two.
void TWriter::WriteInteger(int64_t v) {
    if (v >= INT8_MIN && v <= INT8_MAX) {
        WriteValue(vaInt8);
        stream_->WriteInt8(static_cast<int8_t>(v));
    } else if (v >= INT16_MIN && v <= INT16_MAX) {
        WriteValue(vaInt16);
        stream_->WriteInt16(static_cast<int16_t>(v));
    } else if (v >= INT32_MIN && v <= INT32_MAX) {
        WriteValue(vaInt32);
        stream_->WriteInt32(static_cast<int32_t>(v));
    } else {
        WriteValue(vaInt64);
        stream_->WriteInt64(v);
    }
}

void TWriter::WriteFloat(double v) {
    uint8_t ext[10];
    DoubleToExtended(v, ext);
    WriteValue(vaExtended);
    stream_->WriteBuffer(ext, sizeof ext);
}

void TWriter::WriteDouble(double v) {
    WriteValue(vaDouble);
    stream_->WriteDouble(v);
}

void TWriter::WriteString(const String& s) {
    if (s.size() > static_cast<size_t>(INT32_MAX)) throw EWriteError("String too long to write");
    const bool ascii = IsAscii(s);
    // Only short ASCII text gets the one-byte length. A single two-byte UTF-8 letter therefore
    // takes seven bytes: tag, four for the length, two for the text.
    if (ascii && s.size() <= 255) {
        WriteValue(vaString);
        stream_->WriteUInt8(static_cast<uint8_t>(s.size()));
    } else {
        WriteValue(ascii ? vaLString : vaUTF8String);
        stream_->WriteInt32(static_cast<int32_t>(s.size()));
    }
    stream_->WriteBuffer(s.data(), static_cast<int64_t>(s.size()));
}

// These four words have tags of their own and match in any case; other identifiers are written as
// a tag and a counted name.
void TWriter::WriteIdent(const String& s) {
    if (SameText(s, "False")) WriteValue(vaFalse);
    else if (SameText(s, "True")) WriteValue(vaTrue);
    else if (SameText(s, "nil")) WriteValue(vaNil);
    else if (SameText(s, "Null")) WriteValue(vaNull);
    else {
        WriteValue(vaIdent);
        WriteStr(s);
    }
}

void TWriter::WriteBinaryBlock(const void* data, int64_t size) {
    if (size < 0 || size > INT32_MAX) throw EWriteError("Binary property too large to write");
    WriteValue(vaBinary);
    stream_->WriteInt32(static_cast<int32_t>(size));
    stream_->WriteBuffer(data, size);
}

void TWriter::WriteSet(const std::vector<String>& names) {
    WriteValue(vaSet);
    for (auto& n : names) WriteStr(n);
    // The empty name ends the set, so a member name must not be empty. An empty set is just the
    // tag and this zero length byte.
    WriteStr("");
}

String ComponentToText(TComponent* component) {
    TMemoryStream bin;
    bin.WriteComponent(component);
    // Writing left the position at the end, and the conversion reads from the current one.
    bin.SetPosition(0);
    TStringStream text;
    ObjectBinaryToText(&bin, &text);
    return text.DataString();
}
