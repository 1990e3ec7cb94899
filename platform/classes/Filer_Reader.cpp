/*
 * Rebuilds a tree of components from the binary stream form, creating objects by class name and
 * setting properties through the class tables. ReadRootComponent drives a read: it checks the
 * signature, descends through ReadComponent, ReadComponentData and ReadProperty, then resolves
 * references by name and calls Loaded. The lists loaded_, created_ and fixups_ carry what those
 * last stages and the cleanup need, and a watch component strikes out objects freed on the way.
 * All value readers advance one shared stream position, so each must consume exactly its own value
 * or the next name is misread.
 */
#include "platform/classes/Filer.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

#include "platform/rtl/ScopeExit.h"

namespace {
// One budget for components, properties, collections and skipped values, since each level recurses
// on the native stack and a small stream could otherwise exhaust it. A nested collection costs two
// levels, ReadProperty and ReadCollection: the root and 99 of them make 199, and the hundredth is
// refused.
constexpr int kMaxDepth = 200;

// One level deeper for the caller's scope.
TSavedValue<int> Deeper(int& depth, TReader* reader) {
    if (depth >= kMaxDepth) reader->Error("Invalid stream format: nested too deeply");
    return TSavedValue<int>(depth, depth + 1);
}

// Surrogates and values above 0x10FFFF have no UTF-8 form and become U+FFFD. As an example, 0x20AC
// takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(String& out, uint32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Hears of components freed while a read is under way, so the reader never touches them.
class TReadWatch : public TComponent {
public:
    // Holds references to the reader's own lists, so it must not outlive the reader. It has no
    // owner, because FreeNotification makes no link between components of one owner.
    TReadWatch(std::vector<TComponent*>& loaded, std::vector<TComponent*>& created)
        : TComponent(nullptr), loaded_(loaded), created_(created) {}
    void Notification(TComponent* c, TOperation op) override {
        TComponent::Notification(c, op);
        if (op != opRemove) return;
        loaded_.erase(std::remove(loaded_.begin(), loaded_.end(), c), loaded_.end());
        created_.erase(std::remove(created_.begin(), created_.end(), c), created_.end());
    }
    // Must run before the watch is destroyed, or its destructor would send opRemove to every
    // component still linked. Unlinking sends no Notification, so the lists stay unchanged under
    // these loops, and a component in both is simply not found the second time.
    void Release() {
        for (TComponent* c : loaded_) RemoveFreeNotification(c);
        for (TComponent* c : created_) RemoveFreeNotification(c);
    }

private:
    std::vector<TComponent*>& loaded_;
    std::vector<TComponent*>& created_;
};
}  // namespace

TComponent* TStream::ReadComponent(TComponent* instance) {
    TReader r(this);
    return r.ReadRootComponent(instance);
}

TComponent* TextToComponent(const String& text, TComponent* instance) {
    TStringStream src(text);
    TMemoryStream bin;
    ObjectTextToBinary(&src, &bin);
    // Writing left the position at the end of the data.
    bin.SetPosition(0);
    return bin.ReadComponent(instance);
}

// The buffer size is ignored. Reads go straight to the stream, which must be able to seek, as
// NextValue and EndOfList step back one byte.
TReader::TReader(TStream* stream, int) : TFiler(stream) {}
TReader::~TReader() = default;

void TReader::Error(const String& message) { throw EReadError(message); }

void TReader::PropertyError(const String& name) {
    Error(Format("Property %s does not exist", name));
}

void TReader::ReadSignature() {
    char sig[4];
    if (stream_->Read(sig, 4) != 4 || std::memcmp(sig, "TPF0", 4) != 0) Error("Invalid stream format");
}

TComponent* TReader::ReadRootComponent(TComponent* root) {
    TReadWatch watch(loaded_, created_);
    watch_ = &watch;
    auto fail = [&]() {
        // Free what this read made, newest first; the watch drops whatever goes with it.
        while (!created_.empty()) {
            // Taken off both lists and unlinked by hand, so its own Free does not reach the watch.
            // Components it owns still report to the watch and leave created_, which keeps this
            // loop from freeing them a second time.
            TComponent* c = created_.back();
            created_.pop_back();
            loaded_.erase(std::remove(loaded_.begin(), loaded_.end(), c), loaded_.end());
            watch.RemoveFreeNotification(c);
            c->Free();
        }
        // What remains was not created here: the caller's root and inherited components. They live
        // on with the property values already set, but Loaded will not run to clear their flags,
        // so that is done here.
        for (TComponent* c : loaded_) {
            c->SetState(csLoading, false);
            c->SetState(csReading, false);
        }
        watch.Release();
        loaded_.clear();
        fixups_.clear();
        watch_ = nullptr;
    };
    TComponent* result = nullptr;
    try {
        ReadSignature();
        if (root) SetRoot(root);
        result = ReadComponent(root);
        // Waits for the whole tree, since a reference may name a component that comes later in the
        // stream.
        ResolveFixups();
        // Loaded may free components, which the watch strikes from loaded_; walking a copy and
        // looking each one up skips those. csReading is cleared on all of them first, so no Loaded
        // meets a neighbour still marked as reading.
        std::vector<TComponent*> order = loaded_;
        for (TComponent* c : order) c->SetState(csReading, false);
        for (TComponent* c : order)
            if (std::find(loaded_.begin(), loaded_.end(), c) != loaded_.end()) c->Loaded();
    } catch (const EReadError&) {
        fail();
        throw;
    } catch (const Exception& e) {
        // Setters and Loaded may raise other kinds of exception; turning them into EReadError
        // leaves callers one type to catch.
        fail();
        throw EReadError(e.Message);
    } catch (const std::bad_alloc&) {
        fail();
        throw EReadError("Out of memory while reading a stream");
    } catch (const std::exception& e) {
        fail();
        throw EReadError(e.what());
    }
    watch.Release();
    watch_ = nullptr;
    loaded_.clear();
    created_.clear();
    return result;
}

TComponent* TReader::ReadComponent(TComponent* component) {
    const auto depth = Deeper(depth_, this);
    TFilerFlags flags;
    int64_t childPos = -1;
    uint8_t b = ReadByte();
    // The flags byte is optional. A byte from 0xF0 up is flags, as 0xF2 for ffChildPos with a
    // position after it; a lower one, such as 0x06, is already the length of the class name and is
    // put back. A class name of 240 bytes or more could therefore not be told from flags.
    if ((b & 0xF0) == 0xF0) {
        flags = TFilerFlags::FromBits(b & 0x07);
        if (flags.Contains(ffChildPos)) childPos = ReadInteger();
    } else {
        stream_->Seek(-1, soCurrent);
    }
    const String className = ReadStr();
    const String name = ReadStr();
    TComponent* c = component;
    if (!c) {
        // An inherited component already exists under the root, so it is looked up, not created,
        // and a failed read does not free it. Reading it twice would list it twice and run its
        // Loaded twice.
        if (root_ && flags.Contains(ffInherited)) {
            c = root_->FindComponent(name);
            if (!c) Error(Format("Ancestor for '%s' not found", name));
            if (std::find(loaded_.begin(), loaded_.end(), c) != loaded_.end())
                Error(Format("Invalid stream format: component %s read twice", name));
        } else {
            TClass cls = FindClass(className);
            if (!cls->InheritsFrom(TComponent::StaticClass()) || !cls->NewWithOwner)
                Error(Format("Invalid stream format: %s is not a component class", className));
            // The root owns children of any depth, which lets one FindComponent on the root find
            // them by name. The first component has no root yet and goes to owner_.
            c = cls->CreateComponent(root_ ? root_ : owner_);
            // Recorded before naming and property setting, either of which may throw, so that the
            // cleanup finds it.
            created_.push_back(c);
            c->FreeNotification(watch_);
        }
    }
    if (!root_) SetRoot(c);
    c->SetState(csLoading, true);
    c->SetState(csReading, true);
    loaded_.push_back(c);
    // Needed for the caller's root and for inherited components; a created one is linked already
    // and gains no second entry.
    c->FreeNotification(watch_);
    try {
        // A root given by the caller keeps its name (its owner may hold the streamed one).
        if (!name.empty() && !(c == root_ && component)) c->SetName(name);
    } catch (const Exception& e) {
        Error(e.Message);
    }
    // HasParent is asked before any parent is set, so a new component gets one only if its class
    // already answers true without it.
    if (c != root_ && c->HasParent() && parent_) c->SetParentComponent(parent_);
    if (childPos >= 0 && parent_) parent_->SetChildOrder(c, static_cast<int>(childPos));
    ReadComponentData(c);
    return c;
}

void TReader::ReadComponentData(TComponent* c) {
    while (!EndOfList()) ReadProperty(c);
    // The property list and the child list each end in their own zero byte, so a component with
    // neither ends in 00 00.
    ReadListEnd();
    // Components read below get c as their parent; the former parent returns at the end of the
    // scope, also when a read throws.
    const TSavedValue parent(parent_, c);
    while (!EndOfList()) ReadComponent(nullptr);
    ReadListEnd();
}

void TReader::ReadProperty(TPersistent* instance) {
    const auto depth = Deeper(depth_, this);
    const String path = ReadStr();
    if (path.empty()) Error("Invalid stream format: empty property name");
    TPersistent* obj = instance;
    size_t start = 0;
    // Walks a dotted path. For Title.Font.Color the first two parts step into sub-objects through
    // GetObj, and Color is then read on the object reached. A middle part that is no object
    // property, or whose object is null, fails with the full path.
    for (;;) {
        size_t dot = path.find('.', start);
        String part = path.substr(start, dot == String::npos ? String::npos : dot - start);
        if (dot == String::npos) {
            const TPropInfo* p = obj->ClassType()->FindProperty(part);
            try {
                // A sub-object is given whole only as a collection or nil; other values
                // under its name belong to a defined property.
                bool published = p && (p->Kind != TPropKind::Object || NextValue() == vaCollection || NextValue() == vaNil);
                if (published) ReadPublished(obj, *p);
                else if (!ReadDefined(obj, part)) PropertyError(path);
            } catch (const EReadError&) {
                // An error from a nested property already has its message, so outer levels add no
                // path of their own.
                throw;
            } catch (const Exception& e) {
                Error(Format("Error reading %s: %s", path, e.Message));
            }
            return;
        }
        const TPropInfo* p = obj->ClassType()->FindProperty(part);
        TPersistent* sub = (p && p->Kind == TPropKind::Object && p->GetObj) ? p->GetObj(obj) : nullptr;
        if (!sub) PropertyError(path);
        obj = sub;
        start = dot + 1;
    }
}

void TReader::ReadPublished(TPersistent* obj, const TPropInfo& p) {
    auto setOrd = [&](int64_t v) {
        if (!p.SetOrd) Error(Format("Property %s is read-only", p.Name));
        p.SetOrd(obj, v);
    };
    switch (p.Kind) {
    case TPropKind::Boolean:
        setOrd(ReadBoolean() ? 1 : 0);
        return;
    case TPropKind::Integer:
    case TPropKind::Color: {
        if (NextValue() == vaIdent) {
            String ident = ReadIdent();
            int64_t v = 0;
            if (p.IdentType.empty() || !IdentToInt(p.IdentType, ident, v))
                Error(Format("Invalid property value %s for %s", ident, p.Name));
            setOrd(v);
        } else {
            setOrd(ReadInt64());
        }
        return;
    }
    case TPropKind::Enumeration: {
        if (NextValue() == vaIdent) {
            String ident = ReadIdent();
            int v = p.Enum ? GetEnumValue(*p.Enum, ident) : -1;
            if (v < 0) Error(Format("Invalid property value %s for %s", ident, p.Name));
            setOrd(v);
        } else {
            // A number must still be one of the type's values.
            int64_t v = ReadInt64();
            if (p.Enum && (v < 0 || v >= static_cast<int64_t>(p.Enum->Names.size())))
                Error(Format("Invalid property value %lld for %s", static_cast<long long>(v), p.Name));
            setOrd(v);
        }
        return;
    }
    case TPropKind::Set: {
        CheckValue(vaSet);
        // One bit per ordinal, so members 0 and 3 give 1 | 8 = 9. Ordinals from 64 up have no bit
        // in the mask and are refused.
        uint64_t bits = 0;
        for (const String& n : ReadSet()) {
            int v = p.Enum ? GetEnumValue(*p.Enum, n) : -1;
            if (v < 0 || v >= 64) Error(Format("Invalid property value %s for %s", n, p.Name));
            bits |= uint64_t{1} << v;
        }
        setOrd(static_cast<int64_t>(bits));
        return;
    }
    case TPropKind::Float: {
        double v = ReadFloat();
        if (!p.SetFloat) Error(Format("Property %s is read-only", p.Name));
        p.SetFloat(obj, v);
        return;
    }
    case TPropKind::Text: {
        String v = ReadString();
        if (!p.SetStr) Error(Format("Property %s is read-only", p.Name));
        p.SetStr(obj, v);
        return;
    }
    case TPropKind::Event: {
        // A handler is kept by name, and nil becomes the empty name once its type byte is
        // consumed. Without a SetStr the value is still read, which keeps the stream in step.
        String handler = NextValue() == vaNil ? (ReadValue(), String()) : ReadIdent();
        if (p.SetStr) p.SetStr(obj, handler);
        return;
    }
    case TPropKind::Component: {
        if (NextValue() == vaNil) {
            ReadValue();
            if (p.SetObj) p.SetObj(obj, nullptr);
            return;
        }
        // The component may not have been read yet, so only its name is noted for ResolveFixups;
        // nil above can be set at once.
        String name = ReadIdent();
        if (p.SetObj) fixups_.push_back({obj, &p, name});
        return;
    }
    case TPropKind::Object: {
        TPersistent* sub = p.GetObj(obj);
        TValueType t = ReadValue();
        // The existing collection is filled in place, not replaced. A collection value for another
        // kind of object, or nil without a setter, falls through to the error.
        if (t == vaCollection && sub && sub->Is<TCollection>()) {
            ReadCollection(static_cast<TCollection*>(sub));
            return;
        }
        if (t == vaNil && p.SetObj) {
            p.SetObj(obj, nullptr);
            return;
        }
        Error(Format("Invalid property value for %s", p.Name));
    }
    }
}

bool TReader::ReadDefined(TPersistent* instance, const String& name) {
    // DefineProperties calls back into DefineProperty or DefineBinaryProperty, which compare
    // against propName_. A handler may read further properties through this reader, so both fields
    // are restored afterwards. The return value is copied before that happens.
    const TSavedValue property(propName_, name);
    const TSavedValue found(propFound_, false);
    instance->DefineProperties(this);
    return propFound_;
}

void TReader::DefineProperty(const String& name, TReaderProc readData, TWriterProc, bool) {
    // Once a match has consumed the value, a second definition of the same name must not read, or
    // it would eat the next property.
    if (propFound_ || !readData || !SameText(name, propName_)) return;
    propFound_ = true;
    readData(this);
}

void TReader::DefineBinaryProperty(const String& name, TStreamProc readData, TStreamProc, bool) {
    if (propFound_ || !readData || !SameText(name, propName_)) return;
    propFound_ = true;
    // The handler gets a stream holding only this block, so it cannot run into the next property,
    // and bytes it leaves unread do not disturb the reader.
    std::vector<uint8_t> bytes = ReadBinary();
    TMemoryStream data;
    data.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    data.SetPosition(0);
    readData(&data);
}

void TReader::ReadCollection(TCollection* collection) {
    const auto depth = Deeper(depth_, this);
    TUpdateScope update(collection);
    // An empty list in the stream leaves the existing items alone; only a list with items replaces
    // them.
    if (!EndOfList()) collection->Clear();
    while (!EndOfList()) {
        TValueType t = NextValue();
        if (t == vaInt8 || t == vaInt16 || t == vaInt32) ReadInteger();  // item order, unused
        ReadListBegin();
        TCollectionItem* item = collection->Add();
        while (!EndOfList()) ReadProperty(item);
        ReadListEnd();
    }
    ReadListEnd();
    update.End();
}

TComponent* TReader::FindByName(const String& name) const {
    if (!root_) return nullptr;
    // The root's own name comes first, then its components, then the word Owner, so a component
    // really named Owner wins over the word. Form1.Chart1 finds Chart1 when the root is named
    // Form1.
    if (SameText(name, root_->Name()) && !name.empty()) return root_;
    if (TComponent* c = root_->FindComponent(name)) return c;
    if (SameText(name, "Owner")) return root_;
    auto dot = name.find('.');
    if (dot != String::npos && SameText(name.substr(0, dot), root_->Name()))
        return root_->FindComponent(name.substr(dot + 1));
    return nullptr;
}

void TReader::ResolveFixups() {
    std::vector<Fixup> list;
    list.swap(fixups_);
    for (auto& f : list) {
        TComponent* c = FindByName(f.name);
        // A name nobody holds, or a component of the wrong class, leaves the reference empty.
        if (c && (!f.prop->RefClass || c->InheritsFrom(f.prop->RefClass))) f.prop->SetObj(f.instance, c);
    }
}

// Values --------------------------------------------------------------------------------

void TReader::ReadExact(void* p, int64_t n) { stream_->ReadBuffer(p, n); }

uint8_t TReader::ReadByte() {
    uint8_t b;
    ReadExact(&b, 1);
    return b;
}

// Called before a buffer is sized, so a huge length in a short stream raises an error instead of a
// huge allocation.
void TReader::CheckLength(int64_t n) {
    if (n < 0 || n > stream_->Remaining())
        Error(Format("Invalid stream format: length %lld beyond the data", static_cast<long long>(n)));
}

void TReader::SkipBytes(int64_t n) {
    CheckLength(n);
    stream_->Seek(n, soCurrent);
}

TValueType TReader::ReadValue() {
    uint8_t b = ReadByte();
    if (b > vaDouble) Error(Format("Invalid stream format: unknown value type %d", b));
    return static_cast<TValueType>(b);
}

TValueType TReader::NextValue() {
    TValueType t = ReadValue();
    stream_->Seek(-1, soCurrent);
    return t;
}

void TReader::CheckValue(TValueType v) {
    if (ReadValue() != v) Error("Invalid stream format: unexpected value");
}

// Peeks at the raw byte: after a property list comes a name length, which may exceed the
// highest value-type code.
bool TReader::EndOfList() {
    const uint8_t b = ReadByte();
    stream_->Seek(-1, soCurrent);
    return b == vaNull;
}

String TReader::ReadStr() {
    uint8_t n = ReadByte();
    CheckLength(n);
    String s(n, '\0');
    ReadExact(s.data(), n);
    return s;
}

bool TReader::ReadBoolean() {
    TValueType t = ReadValue();
    if (t == vaTrue) return true;
    if (t == vaFalse) return false;
    Error("Invalid property value: Boolean expected");
}

int64_t TReader::ReadInt64() {
    switch (ReadValue()) {
    case vaInt8: return stream_->ReadInt8();
    case vaInt16: return stream_->ReadInt16();
    case vaInt32: return stream_->ReadInt32();
    case vaInt64: return stream_->ReadInt64();
    default: Error("Invalid property value: integer expected");
    }
}

int TReader::ReadInteger() {
    int64_t v = ReadInt64();
    if (v < INT_MIN || v > INT_MAX) Error("Invalid property value: integer out of range");
    return static_cast<int>(v);
}

double TReader::ReadFloat() {
    // Peeks, because ReadInt64 must read the type byte itself when a whole number stands for a
    // float.
    TValueType t = NextValue();
    switch (t) {
    case vaInt8:
    case vaInt16:
    case vaInt32:
    case vaInt64: return static_cast<double>(ReadInt64());
    default: break;
    }
    ReadValue();
    switch (t) {
    case vaExtended: {
        uint8_t ext[10];
        ReadExact(ext, sizeof ext);
        return ExtendedToDouble(ext);
    }
    case vaDouble:
    case vaDate: return stream_->ReadDouble();
    case vaSingle: return stream_->ReadSingle();
    // Currency is an integer count of ten-thousandths: 12500 gives 1.25.
    case vaCurrency: return static_cast<double>(stream_->ReadInt64()) / 10000.0;
    default: Error("Invalid property value: number expected");
    }
}

String TReader::ReadString() {
    TValueType t = ReadValue();
    int64_t n = 0;
    switch (t) {
    case vaString: n = ReadByte(); break;
    case vaLString:
    case vaUTF8String: n = stream_->ReadInt32(); break;
    case vaWString: {
        int64_t count = stream_->ReadInt32();
        if (count < 0 || count > INT32_MAX / 2) Error("Invalid stream format: bad string length");
        // The count is in 16-bit units, hence two bytes each.
        CheckLength(count * 2);
        String out;
        for (int64_t i = 0; i < count; ++i) {
            uint32_t u = stream_->ReadUInt16();
            if (u >= 0xD800 && u <= 0xDBFF && i + 1 < count) {
                uint32_t lo = stream_->ReadUInt16();
                ++i;
                if (lo >= 0xDC00 && lo <= 0xDFFF) {
                    // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                    u = 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00);
                } else {
                    // A high surrogate without its partner becomes U+FFFD and the unit after it is
                    // kept, so D83D 0041 gives U+FFFD and A.
                    AppendUtf8(out, 0xFFFD);
                    u = lo;
                }
            }
            AppendUtf8(out, u);
        }
        return out;
    }
    default: Error("Invalid property value: string expected");
    }
    CheckLength(n);
    String s(static_cast<size_t>(n), '\0');
    ReadExact(s.data(), n);
    return s;
}

String TReader::ReadIdent() {
    switch (ReadValue()) {
    case vaIdent: return ReadStr();
    case vaFalse: return "False";
    case vaTrue: return "True";
    case vaNil: return "nil";
    case vaNull: return "Null";
    default: Error("Invalid property value: identifier expected");
    }
}

std::vector<uint8_t> TReader::ReadBinary() {
    CheckValue(vaBinary);
    int64_t n = stream_->ReadInt32();
    CheckLength(n);
    std::vector<uint8_t> bytes(static_cast<size_t>(n));
    ReadExact(bytes.data(), n);
    return bytes;
}

std::vector<String> TReader::ReadSet() {
    std::vector<String> names;
    for (;;) {
        String n = ReadStr();
        // An empty name, a single zero byte, closes the set.
        if (n.empty()) return names;
        names.push_back(std::move(n));
    }
}

// Must move past exactly what the matching reader would consume, nested lists and collection items
// included, so that the next name starts in the right place.
void TReader::SkipValue() {
    const auto depth = Deeper(depth_, this);
    switch (ReadValue()) {
    case vaNull:
    case vaFalse:
    case vaTrue:
    case vaNil: return;
    case vaList:
        while (!EndOfList()) SkipValue();
        ReadListEnd();
        return;
    case vaInt8: SkipBytes(1); return;
    case vaInt16: SkipBytes(2); return;
    case vaInt32:
    case vaSingle: SkipBytes(4); return;
    case vaInt64:
    case vaDouble:
    case vaCurrency:
    case vaDate: SkipBytes(8); return;
    case vaExtended: SkipBytes(10); return;
    case vaString:
    case vaIdent: SkipBytes(ReadByte()); return;
    case vaBinary:
    case vaLString:
    case vaUTF8String: SkipBytes(stream_->ReadInt32()); return;
    case vaWString: {
        int64_t count = stream_->ReadInt32();
        if (count < 0) Error("Invalid stream format: bad string length");
        // The count is 64-bit here, so doubling even the largest 32-bit value, to 4294967294, does
        // not overflow before SkipBytes checks it.
        SkipBytes(count * 2);
        return;
    }
    case vaSet: ReadSet(); return;
    case vaCollection:
        while (!EndOfList()) {
            TValueType t = NextValue();
            if (t == vaInt8 || t == vaInt16 || t == vaInt32) ReadInteger();
            ReadListBegin();
            while (!EndOfList()) {
                ReadStr();
                SkipValue();
            }
            ReadListEnd();
        }
        ReadListEnd();
        return;
    }
}
