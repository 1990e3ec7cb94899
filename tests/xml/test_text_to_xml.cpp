/*
 * Checks the conversion of form text to XML by comparing complete output strings, so indentation
 * and CRLF line ends count as much as the elements. Convert puts the text in a string stream, lets
 * ConvertTextToXML replace the content in place and returns the result. The expected encoding
 * follows the locale variables, so each conversion test first creates a Language object and keeps
 * it alive while converting.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "Sources/VezUdivo.h"
#include "platform/classes/Classes.h"
#include "platform/rtl/FileUtils.h"

namespace {

// LANG for one test, with LC_ALL and LC_MESSAGES out of the way; restores all three.
class Language {
public:
    explicit Language(const char* lang) {
        for (int i = 0; i < 3; ++i) {
            const char* v = std::getenv(kNames[i]);
            // Copied at once, since the pointer from getenv may not survive later changes to the
            // environment. nullopt keeps an unset variable distinct from an empty one.
            saved_[i] = v ? std::optional<std::string>(v) : std::nullopt;
            unsetenv(kNames[i]);
        }
        // Comes after the loop, which clears LANG too; set earlier, this value would be saved as
        // the old one and then removed.
        setenv("LANG", lang, 1);
    }
    ~Language() {
        for (int i = 0; i < 3; ++i) {
            if (saved_[i]) setenv(kNames[i], saved_[i]->c_str(), 1);
            else unsetenv(kNames[i]);
        }
    }

private:
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::optional<std::string> saved_[3];
};

String Convert(const String& text, bool header = false) {
    TStringStream s(text);
    ConvertTextToXML(&s, header);
    return s.DataString();
}

// Returns the bytes unchanged. A file that cannot be opened gives an empty string, which
// GoldenChart checks for.
String ReadFile(const String& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

}  // namespace

TEST(StringsStack, LastInFirstOut) {
    TStringsStack stack;
    EXPECT_TRUE(stack.Empty());
    stack.Push("a");
    stack.Push("b");
    EXPECT_EQ(stack.Peek(), "b");
    EXPECT_EQ(stack.Pop(), "b");
    EXPECT_EQ(stack.Pop(), "a");
    // Two pops have matched the two pushes, so this one meets an empty stack and must raise.
    EXPECT_THROW(stack.Pop(), EStringListError);
}

TEST(TextToXml, EncodingFollowsTheUserLanguage) {
    {
        // The inner scope ends this object before the German one is created, so that one saves the
        // original environment and not the Japanese setting.
        Language l("ja_JP.UTF-8");
        EXPECT_EQ(TeeDefaultXMLEncoding(), "shift_jis");
        EXPECT_EQ(Convert("object A: TB\nend\n", true),
                  "<?xml version=\"1.0\" encoding=\"shift_jis\"?>\r\n<TB Name=\"A\"/>\r\n");
        // Bytes that shift_jis reads as the yen sign and the overline are kept as characters.
        EXPECT_EQ(Convert("Path = 'c:\\x~y'\n"), "<Path value=\"'c:&#92;x&#126;y'\"/>\r\n");
    }
    Language l("de_DE.UTF-8");
    EXPECT_EQ(TeeDefaultXMLEncoding(), "ISO-8859-1");
    EXPECT_EQ(Convert("object A: TB\nend\n", true),
              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<TB Name=\"A\"/>\r\n");
    EXPECT_EQ(Convert("object A: TB\nend\n", false), "<TB Name=\"A\"/>\r\n");
    EXPECT_EQ(Convert("Path = 'c:\\x~y'\n"), "<Path value=\"'c:\\x~y'\"/>\r\n");
}

// Every block kind in one chart, against a file checked by hand.
TEST(TextToXml, GoldenChart) {
    Language l("en_GB.UTF-8");
    String expected = ReadFile(String(WT_XML_GOLDEN) + "/chart.xml");
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Convert(ReadFile(String(WT_XML_GOLDEN) + "/chart.txt"), true), expected);
}

TEST(TextToXml, SmallCases) {
    Language l("en_US");
    struct Case { const char* name; const char* text; const char* xml; };
    // A dotted name opens a group element that a child object closes, so Font.Size before the
    // child and Font.Name after it give two Font elements. Bytes that are not valid UTF-8 become
    // one reference each: C3 A9 is valid and gives 233, a lone E9 also gives 233, and ED A0 80, an
    // encoded surrogate, gives 237, 160 and 128.
    const Case cases[] = {
        {"object without a class", "object Legend\n  Visible = True\nend\n",
         "<Legend>\r\n  <Visible value=\"True\"/>\r\n</Legend>\r\n"},
        {"keywords in any case", "OBJECT A: TB\n  X = 1\nEnd\n", "<TB Name=\"A\">\r\n  <X value=\"1\"/>\r\n</TB>\r\n"},
        {"inherited and child position", "inherited A: TB [2]\nend\n", "<TB Name=\"A\"/>\r\n"},
        {"blank lines are skipped", "object A: TB\n\n   \nend\n", "<TB Name=\"A\"/>\r\n"},
        {"empty blocks", "object A: TB\n  L = ()\n  C = <>\n  D = {}\nend\n",
         "<TB Name=\"A\">\r\n  <L/>\r\n  <C/>\r\n  <D/>\r\n</TB>\r\n"},
        {"a group closes before a child and at end",
         "object A: TB\n  Font.Size = 8\n  object C: TD\n    Font.Size = 9\n  end\n  Font.Name = 'x'\nend\n",
         "<TB Name=\"A\">\r\n  <Font>\r\n    <Size value=\"8\"/>\r\n  </Font>\r\n  <TD Name=\"C\">\r\n    <Font>\r\n"
         "      <Size value=\"9\"/>\r\n    </Font>\r\n  </TD>\r\n  <Font>\r\n    <Name value=\"'x'\"/>\r\n  </Font>\r\n"
         "</TB>\r\n"},
        {"item index and empty items", "C = <\n  item [3]\n  end\n  item\n  end>\n",
         "<C>\r\n  <item Index=\"3\"/>\r\n  <item/>\r\n</C>\r\n"},
        {"collection inside an item", "C = <\n  item\n    D = <\n      item\n        V = 1\n      end>\n  end>\n",
         "<C>\r\n  <item>\r\n    <D>\r\n      <item>\r\n        <V value=\"1\"/>\r\n      </item>\r\n    </D>\r\n"
         "  </item>\r\n</C>\r\n"},
        {"value continued with +", "Caption = 'ab' +\n  'cd'\n", "<Caption value=\"'ab' + 'cd'\"/>\r\n"},
        {"non-ASCII and invalid UTF-8", "T = '\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xE9\xED\xA0\x80'\n",
         "<T value=\"'&#233;&#8364;&#128512;&#233;&#237;&#160;&#128;'\"/>\r\n"},
        {"tab inside a value", "T = 'a\tb'\n", "<T value=\"'a&#9;b'\"/>\r\n"},
        {"name beginning with the keyword", "ObjectName = 1\n", "<ObjectName value=\"1\"/>\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Convert(c.text), c.xml);
    }
}

TEST(TextToXml, MalformedTextRaisesAndLeavesTheStream) {
    Language l("en_US");
    struct Case { const char* text; const char* line; };
    // The second field is the line expected in the message, without indentation. For an unclosed
    // object it is the last line that is not blank, for an unclosed list or brace block the line
    // that opened it. The \x01 literals are split because the hex escape would otherwise take in
    // the b.
    const Case cases[] = {
        {"object A: TB\n  just words\nend\n", "just words"},
        {"end\n", "end"},
        {"object A: TB\n  X = 1\n\n  \n", "X = 1"},               // never closed
        {"object A: TB\n  L = (\n    'a'\n", "L = ("},           // list never closed
        {"object A: TB\n  D = {\n    0102\n", "D = {"},
        {"object A<: TB\nend\n", "object A<: TB"},                 // names must be identifiers
        {"object A: T B\nend\n", "object A: T B"},
        {"object\nend\n", "object"},
        {"A&B = 1\n", "A&B = 1"},
        {"Font..Size = 1\n", "Font..Size = 1"},
        {"C = <\n  end\n", "end"},                                  // end with no open item
        {"C = <\n  item\n    object A: TB\n", "object A: TB"},
        {"C = <\n  item [x]\n  end>\n", "item [x]"},
        {"T = 'a\x01" "b'\n", "T = 'a\x01" "b'"},                   // XML cannot hold it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The stream is created outside the try block so that its content can still be compared
        // after the exception.
        TStringStream s(c.text);
        try {
            ConvertTextToXML(&s, true);
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, String("Wrong DFM format: ") + c.line);
        }
        // The header was requested, so this also catches a declaration written before the error
        // was found.
        EXPECT_EQ(s.DataString(), c.text);
    }
}
