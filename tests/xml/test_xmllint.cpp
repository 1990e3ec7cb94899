/*
 * Sends a small component tree through the whole chain and lets xmllint judge the result. A chart
 * holds a legend, the legend a title and the title a string list; ComponentToText writes them as
 * text, ConvertTextToXML turns that into XML, and xmllint first parses the file and then reads
 * each string back by XPath. The declared property names form the steps of that path.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "Sources/VezUdivo.h"
#include "platform/classes/Classes.h"
#include "platform/rtl/FileUtils.h"

// A chart's legend as far as its stored text goes: a title with lines of text.
namespace {

class TLintTitle : public TPersistent {
    WT_CLASS(TLintTitle, TPersistent)
public:
    static void DeclareProperties(TPropertyTable<TLintTitle>& p) { p.Object("Text", &TLintTitle::GetText); }
    TStringList* GetText() { return &FText; }
    TStringList FText;
};

class TLintLegend : public TPersistent {
    WT_CLASS(TLintLegend, TPersistent)
public:
    static void DeclareProperties(TPropertyTable<TLintLegend>& p) { p.Object("Title", &TLintLegend::GetTitle); }
    TLintTitle* GetTitle() { return &FTitle; }
    TLintTitle FTitle;
};

class TLintChart : public TComponent {
    WT_CLASS(TLintChart, TComponent)
public:
    explicit TLintChart(TComponent* owner) : TComponent(owner) {}
    static void DeclareProperties(TPropertyTable<TLintChart>& p) { p.Object("Legend", &TLintChart::GetLegend); }
    TLintLegend* GetLegend() { return &FLegend; }
    TLintLegend FLegend;
};

// Captures standard output only, so callers add 2>&1 to see error messages. A non-zero status is
// put in front of the output, which makes a failed command differ from the expected text.
String RunCommand(const String& command) {
    String out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    int status = pclose(p);
    if (status != 0) out = "exit status " + std::to_string(status) + ": " + out;
    return out;
}

}  // namespace

// What the converter writes must be well-formed XML whose attributes give back the stored texts.
TEST(TextToXml, LegendTitleWithMarkupAndAccentsPassesXmllint) {
    if (std::system("command -v xmllint >/dev/null 2>&1") != 0) GTEST_SKIP() << "xmllint is not installed";
    RegisterClass(TLintChart::StaticClass());
    TLintChart chart(nullptr);
    chart.SetName("Chart1");
    const String lines[] = {"\"quoted\" & <tagged>", "Gr\xC3\xBC\xC3\x9F" "e, \xC3\xA9t\xC3\xA9 \xE2\x82\xAC 5", "it's"};
    for (const String& line : lines) chart.FLegend.FTitle.FText.Add(line);
    String text = ComponentToText(&chart);

    TStringStream stream(text);
    ConvertTextToXML(&stream, true);
    String xml = stream.DataString();
    // The loop variable must be unsigned: where char is signed, bytes from 0x80 up would be
    // negative and pass.
    for (unsigned char c : xml) ASSERT_LT(c, 0x80) << xml;

    char path[] = "/tmp/wt_xmllint_XXXXXX";
    // mkstemp creates the file and writes its name into path; the descriptor is not needed, as the
    // saving goes by name.
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    String why;
    ASSERT_TRUE(TrySaveFile(path, xml, &why)) << why;
    EXPECT_EQ(RunCommand(String("xmllint --noout ") + path + " 2>&1"), "") << xml;

    // The attribute holds the value as the text form wrote it: the string in quotes, its own
    // quote doubled.
    for (int i = 0; i < 3; ++i) {
        String quoted = "'" + StringReplaceAll(lines[i], "'", "''") + "'";
        // XPath counts from 1, hence i + 1. For the third line, it's, String[3] must give 'it''s'.
        String got = RunCommand("xmllint --xpath 'string(/TLintChart/Legend/Title/Text/Strings/String[" + std::to_string(i + 1) +
                         "]/@value)' " + path + " 2>&1");
        if (!got.empty() && got.back() == '\n') got.pop_back();
        EXPECT_EQ(got, quoted) << xml;
    }
    std::remove(path);
}
