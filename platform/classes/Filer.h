#pragma once
// Component streams: TWriter writes a component tree with its published properties (only
// values that differ from their defaults) and defined properties; TReader reads it back.
//
// Binary form: "TPF0", then a component: [flags byte $F0|ff..., child position], class name
// and name as short strings, properties (name, typed value) up to a 0, children up to a 0.
// Text form: "object Name: TClass ... end", converted both ways by ObjectBinaryToText and
// ObjectTextToBinary.
//
// Reading: a child is created with the root as owner, gets its parent (SetParentComponent)
// before its properties, component references are resolved by name after the whole stream,
// then Loaded runs on every component read. Every count and length is checked against the
// bytes present; a bad stream raises EReadError and frees every component the read created.
//
// A defined property, in DefineProperties of any persistent:
//     void TMyList::DefineProperties(TFiler* f) {
//         inherited::DefineProperties(f);
//         f->DefineBinaryProperty("Data", [this](TStream* s) { ReadData(s); },
//                                 [this](TStream* s) { WriteData(s); }, Count() > 0);
//     }

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/classes/Collection.h"
#include "platform/classes/Component.h"
#include "platform/classes/Streams.h"

enum TValueType : uint8_t {
    vaNull, vaList, vaInt8, vaInt16, vaInt32, vaExtended, vaString, vaIdent, vaFalse, vaTrue,
    vaBinary, vaSet, vaLString, vaNil, vaCollection, vaSingle, vaCurrency, vaDate, vaWString,
    vaInt64, vaUTF8String, vaDouble
};

enum TFilerFlag { ffInherited, ffChildPos, ffInline };
using TFilerFlags = TSet<TFilerFlag>;

class TReader;
class TWriter;
using TReaderProc = std::function<void(TReader* reader)>;
using TWriterProc = std::function<void(TWriter* writer)>;
using TStreamProc = std::function<void(TStream* stream)>;

class TFiler : public TObject {
    WT_CLASS(TFiler, TObject)
public:
    explicit TFiler(TStream* stream) : stream_(stream) {}
    TStream* Stream() const { return stream_; }
    TComponent* Root() const { return root_; }
    TComponent* LookupRoot() const { return lookupRoot_; }
    TPersistent* Ancestor() const { return ancestor_; }
    void SetRoot(TComponent* r) { root_ = r; lookupRoot_ = r; }

    // hasData tells the writer whether to write the property; the reader ignores it.
    virtual void DefineProperty(const String& name, TReaderProc readData, TWriterProc writeData, bool hasData) = 0;
    virtual void DefineBinaryProperty(const String& name, TStreamProc readData, TStreamProc writeData, bool hasData) = 0;

protected:
    TStream* stream_ = nullptr;
    TComponent* root_ = nullptr;
    TComponent* lookupRoot_ = nullptr;
    TPersistent* ancestor_ = nullptr;
};

class TWriter : public TFiler {
    WT_CLASS(TWriter, TFiler)
public:
    // bufSize is accepted for the platform's shape; writes go straight to the stream.
    explicit TWriter(TStream* stream, int /*bufSize*/ = 4096) : TFiler(stream) {}

    void WriteRootComponent(TComponent* root);           // signature + root + children
    void WriteDescendent(TComponent* root, TComponent* ancestor);
    void WriteComponent(TComponent* component);
    void WriteSignature();

    void DefineProperty(const String& name, TReaderProc readData, TWriterProc writeData, bool hasData) override;
    void DefineBinaryProperty(const String& name, TStreamProc readData, TStreamProc writeData, bool hasData) override;

    // Published and defined properties of instance, as (name, value) pairs.
    void WriteProperties(TPersistent* instance);
    void WriteCollection(TCollection* collection);  // vaCollection, items, list end

    void WriteValue(TValueType v);
    void WriteListBegin() { WriteValue(vaList); }
    void WriteListEnd() { WriteValue(vaNull); }
    void WritePropName(const String& name);  // with the current dotted prefix
    void WriteStr(const String& s);          // short string (<= 255 bytes), no type byte
    void WriteBoolean(bool v);
    void WriteInteger(int64_t v);            // the smallest integer value type that holds v
    void WriteFloat(double v);               // vaExtended (80-bit)
    void WriteDouble(double v);              // vaDouble
    void WriteString(const String& s);       // vaString / vaLString / vaUTF8String
    void WriteIdent(const String& s);        // vaIdent, or vaFalse/vaTrue/vaNil/vaNull for those words
    void WriteBinaryBlock(const void* data, int64_t size);
    void WriteSet(const std::vector<String>& names);

private:
    void WriteProperty(TPersistent* instance, const TPropInfo& p);
    void WriteComponentData(TComponent* c);
    String ComponentRefName(TComponent* c) const;

    String propPath_;
    int depth_ = 0;
};

class TReader : public TFiler {
    WT_CLASS(TReader, TFiler)
public:
    explicit TReader(TStream* stream, int bufSize = 4096);
    ~TReader() override;

    // Reads the root (signature included) into root, or creates it from the registry when
    // root is null. On failure every component the read created is freed and EReadError raised.
    TComponent* ReadRootComponent(TComponent* root);
    void ReadSignature();  // EReadError "Invalid stream format"

    TComponent* Owner() const { return owner_; }
    void SetOwner(TComponent* o) { owner_ = o; }
    TComponent* Parent() const { return parent_; }
    void SetParent(TComponent* p) { parent_ = p; }

    void DefineProperty(const String& name, TReaderProc readData, TWriterProc writeData, bool hasData) override;
    void DefineBinaryProperty(const String& name, TStreamProc readData, TStreamProc writeData, bool hasData) override;

    // One (name, value) pair into instance: published, dotted sub-object or defined property.
    void ReadProperty(TPersistent* instance);
    void ReadCollection(TCollection* collection);  // after the vaCollection byte

    TValueType ReadValue();
    TValueType NextValue();  // peeks
    void CheckValue(TValueType v);
    bool EndOfList();        // next value is vaNull (not consumed)
    void ReadListBegin() { CheckValue(vaList); }
    void ReadListEnd() { CheckValue(vaNull); }
    String ReadStr();        // short string without type byte
    bool ReadBoolean();
    int ReadInteger();       // EReadError when the value does not fit in 32 bits
    int64_t ReadInt64();
    double ReadFloat();
    String ReadString();
    String ReadIdent();      // also answers "False", "True", "nil", "Null" for those types
    std::vector<uint8_t> ReadBinary();  // vaBinary block
    std::vector<String> ReadSet();      // after vaSet
    void SkipValue();

    [[noreturn]] void Error(const String& message);  // EReadError
    [[noreturn]] void PropertyError(const String& name);

private:
    struct Fixup {
        TPersistent* instance;
        const TPropInfo* prop;  // metaclass tables live for the whole process
        String name;
    };
    TComponent* ReadComponent(TComponent* component);
    void ReadComponentData(TComponent* c);
    void ReadPublished(TPersistent* instance, const TPropInfo& p);
    bool ReadDefined(TPersistent* instance, const String& name);
    void ResolveFixups();
    void ReadExact(void* p, int64_t n);
    uint8_t ReadByte();
    void CheckLength(int64_t n);
    void SkipBytes(int64_t n);
    TComponent* FindByName(const String& name) const;

    TComponent* owner_ = nullptr;
    TComponent* parent_ = nullptr;
    std::vector<TComponent*> loaded_;   // every component read, in order
    std::vector<TComponent*> created_;  // those this read created
    std::vector<Fixup> fixups_;
    TComponent* watch_ = nullptr;  // hears of components freed during the read
    String propName_;           // the name being read, for DefineProperty
    bool propFound_ = false;
    int depth_ = 0;
};

// Converts the binary form to text and back. Both raise EReadError on malformed input
// ("Line %d: ..." for text) and leave output unchanged.
void ObjectBinaryToText(TStream* input, TStream* output);
void ObjectTextToBinary(TStream* input, TStream* output);

// Conveniences over a memory stream.
String ComponentToText(TComponent* component);
TComponent* TextToComponent(const String& text, TComponent* instance);  // null: creates the root

// 80-bit extended <-> double, as stored by vaExtended.
void DoubleToExtended(double v, uint8_t out[10]);
double ExtendedToDouble(const uint8_t in[10]);
