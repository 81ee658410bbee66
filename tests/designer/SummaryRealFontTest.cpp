// The summary laid out with the real face at its printed size, as a PDF page measures it.
#include "core/SummaryProject.h"

#include "designer/qt/PrintSummary.h"

#include <QBuffer>
#include <QPdfWriter>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace velmo {

// With the real face at its printed size no text runs into the next one on its line: the YES/NO
// column, the value column and the table's columns make room for what stands before them.
TEST(SummaryLayout, NothingOverlapsWithTheRealFont)
{
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter writer(&sink);
    writer.setResolution(600);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);

    auto p = MakeSummaryProject({1, 2, 3});
    p.ManualLanguages.Add(3);
    auto& button = AddInstallationButton(p, "Scanner driver and imaging suite");
    button.DefaultStartCommands[0] = "\\driver\\setup.exe";
    button.OSDependent[2] = "1";
    button.VersionStartCommands.SetCell(4, 2, "\\driver\\millennium\\setup.exe /lang=fr");
    const TMeasureText measure = SummaryMeasure(writer);
    const auto texts = LayoutSummary(p, {true, true, true}, SummaryPageMetrics(writer), measure);

    std::map<std::pair<int, int>, std::vector<const TPlacedText*>> lines;
    for (const auto& text : texts)
        lines[{text.Page, text.Y}].push_back(&text);
    for (auto& [where, line] : lines) {
        std::sort(line.begin(), line.end(), [](auto* a, auto* b) { return a->X < b->X; });
        for (std::size_t i = 1; i < line.size(); ++i) {
            const int end = line[i - 1]->X + measure(line[i - 1]->Text, line[i - 1]->Style).Width;
            EXPECT_LT(end, line[i]->X) << line[i - 1]->Text << " runs into " << line[i]->Text;
        }
    }
}

} // namespace velmo
