/*
 * Exercises the language dialog in two ways: through AskLanguage, which runs it modally and
 * returns a language code, and by building TfrmLang directly to measure its layout. A modal test
 * first queues a handler in FakeDialogs and then calls AskLanguage; the handler receives the
 * dialog, inspects or clicks its widgets, and returns the result code that stands for the user's
 * answer. The expectations inside a handler therefore run while AskLanguage is still active, and
 * those after the call check the returned code and the record of dialogs. Widgets are found by
 * object name, so renaming one in the dialog breaks these tests.
 */
#include "gui/CodePage.h"
#include "installer/core/LanguageDialog.h"
#include "installer/qt/LanguageDialog.h"

#include "project/InstallerTexts.h"
#include "support/FakeDialogs.h"
#include "support/WidgetFinder.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

namespace velmo {

namespace {

// Keeps the order of the codes, which matters because the tests expect radio button i to show the
// i-th code of the list: {3, 5} puts Français at position 0 and Español at 1.
TLanguageList Languages(std::initializer_list<std::uint8_t> codes)
{
    TLanguageList list;
    for (auto code : codes)
        list.Add(code);
    return list;
}

// A missing group gives an empty list instead of a null dereference, so a caller sees a wrong
// count. The tests take the order of the children to be the order of the offered languages.
QList<QRadioButton*> RadioButtons(QDialog& dialog)
{
    auto* group = FindWidget<QGroupBox>(&dialog, "rgLang");
    return group ? group->findChildren<QRadioButton*>() : QList<QRadioButton*>();
}

// How the user leaves the dialog.
enum class TAnswer { Ok, Cancel, Escape, CloseBox };

struct LangCase {
    const char* Name;
    std::uint8_t TextLanguage;
    std::vector<std::uint8_t> Offered;
    // A position in Offered, not a language code.
    int Preselected; // position checked when the dialog opens
    int Pick;        // position the user checks, -1 for none
    TAnswer Answer;
    // The code AskLanguage must return, 0 when the dialog is left in another way than by OK.
    std::uint8_t Expected;
    // Counted as the number of different left edges among the radio buttons.
    int Columns;
};

// googletest finds this overload through the argument's namespace and prints the case name in a
// failure message instead of the raw bytes of the struct.
void PrintTo(const LangCase& c, std::ostream* os)
{
    *os << c.Name;
}

class LangDialog : public testing::TestWithParam<LangCase> {
protected:
    FakeDialogs dialogs;
};

TEST_P(LangDialog, OffersTheLanguagesAndReturnsTheAnswer)
{
    const auto& c = GetParam();
    TLanguageList list;
    for (auto code : c.Offered)
        list.Add(code);

    // Capturing by reference works because AskLanguage calls the handler before the test body
    // ends.
    dialogs.DialogHandlers.push_back([&](QDialog& dialog) {
        // A child counts as visible only while its window is shown, and the last check in this
        // handler needs a dialog that goes from shown to hidden.
        dialog.show();
        auto radios = RadioButtons(dialog);
        EXPECT_EQ(radios.size(), static_cast<qsizetype>(c.Offered.size()));
        // The set drops equal x positions, so six buttons standing in two columns leave two
        // entries.
        std::set<int> lefts;
        for (int i = 0; i < radios.size(); ++i) {
            EXPECT_EQ(radios[i]->text(), FromAnsi(LanguageName(c.Offered[static_cast<std::size_t>(i)])));
            EXPECT_EQ(radios[i]->isChecked(), i == c.Preselected) << i;
            EXPECT_TRUE(radios[i]->isVisible());
            // geometry() is relative to the parent, so it can be compared with the parent's own
            // rect without mapping.
            EXPECT_TRUE(radios[i]->parentWidget()->rect().contains(radios[i]->geometry())) << i;
            lefts.insert(radios[i]->x());
        }
        EXPECT_EQ(static_cast<int>(lefts.size()), c.Columns);
        // The pick comes before the answer, so the cancelling cases prove that a changed selection
        // is dropped: FiveInOneColumnCancel checks position 2 and still expects 0.
        if (c.Pick >= 0)
            radios[c.Pick]->click();
        switch (c.Answer) {
        case TAnswer::Ok: FindWidget<QPushButton>(&dialog, "btnOk")->click(); break;
        case TAnswer::Cancel: FindWidget<QPushButton>(&dialog, "btnCancel")->click(); break;
        case TAnswer::Escape: {
            // sendEvent delivers synchronously and does not take ownership, so the event may live
            // on the stack.
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(&dialog, &escape);
            break;
        }
        case TAnswer::CloseBox: dialog.close(); break;
        }
        // Each answer must have closed the dialog by itself; result() then carries accepted or
        // rejected back to AskLanguage, as a real modal run would.
        EXPECT_FALSE(dialog.isVisible());
        return dialog.result();
    });

    EXPECT_EQ(AskLanguage(c.TextLanguage, list), c.Expected);
    EXPECT_EQ(dialogs.ExecedDialogs, std::vector<QString>{"frmLang"});
}

// Five languages stay in one column and six need two. In SixInTwoColumnsOk the text language 4
// stands at position 3, which is preselected; the pick of position 5 then returns code 6. When the
// text language is missing, as 7 is from {9, 5}, position 0 is preselected and OK returns 9.
INSTANTIATE_TEST_SUITE_P(
    Cases, LangDialog,
    testing::Values(LangCase{"FiveInOneColumnOk", 1, {1, 2, 3, 4, 5}, 0, 2, TAnswer::Ok, 3, 1},
                    LangCase{"FiveInOneColumnCancel", 1, {1, 2, 3, 4, 5}, 0, 2, TAnswer::Cancel, 0, 1},
                    LangCase{"SixInTwoColumnsOk", 4, {1, 2, 3, 4, 5, 6}, 3, 5, TAnswer::Ok, 6, 2},
                    LangCase{"SixInTwoColumnsCancel", 4, {1, 2, 3, 4, 5, 6}, 3, 5, TAnswer::Cancel, 0, 2},
                    LangCase{
                        "TwelveInTwoColumns", 12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 11, -1, TAnswer::Ok, 12, 2},
                    LangCase{"OkKeepsThePreselection", 2, {3, 2}, 1, -1, TAnswer::Ok, 2, 1},
                    LangCase{"TextLanguageNotOfferedPreselectsTheFirst", 7, {9, 5}, 0, -1, TAnswer::Ok, 9, 1},
                    LangCase{"EscapeGivesZero", 1, {1, 2}, 0, 1, TAnswer::Escape, 0, 1},
                    LangCase{"CloseBoxGivesZero", 1, {1, 2}, 0, 1, TAnswer::CloseBox, 0, 1}),
    [](const testing::TestParamInfo<LangCase>& info) { return std::string(info.param.Name); });

// Whatever the count, every radio button lies inside the group's frame, below its title, and
// none overlaps another.
TEST(LangDialogForm, RadioButtonsLieInsideTheFrameBelowTheTitle)
{
    // The range covers both the one-column and the two-column arrangement.
    for (int count = 2; count <= 12; ++count) {
        TfrmLang dialog;
        TLanguageList list;
        for (int code = 1; code <= count; ++code)
            list.Add(static_cast<std::uint8_t>(code));
        dialog.SetLanguages(1, list);
        dialog.show();
        auto* group = FindWidget<QGroupBox>(&dialog, "rgLang");
        ASSERT_NE(group, nullptr);
        // The title's height depends on the style and font, so the style is asked for the label's
        // rectangle with an option filled from the group itself.
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect title =
            group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
        const auto radios = RadioButtons(dialog);
        ASSERT_EQ(radios.size(), count);
        for (int i = 0; i < count; ++i) {
            const QRect place = radios[i]->geometry();
            EXPECT_TRUE(group->contentsRect().contains(place)) << count << " languages, button " << i;
            EXPECT_GT(place.top(), title.bottom()) << count << " languages, button " << i;
            EXPECT_GE(place.height(), radios[i]->sizeHint().height()) << count << " languages, button " << i;
            // Comparing only with earlier buttons tests each pair once.
            for (int j = 0; j < i; ++j)
                EXPECT_FALSE(place.intersects(radios[j]->geometry())) << count << ": " << i << " and " << j;
        }
    }
}

TEST(LangDialogEmpty, AnEmptyListReturnsZeroWithoutShowingAnything)
{
    FakeDialogs dialogs;
    EXPECT_EQ(AskLanguage(1, TLanguageList()), 0);
    EXPECT_TRUE(dialogs.ExecedDialogs.empty());
}

TEST(LangDialogTexts, CaptionsComeFromTheTextsOfTheGivenLanguage)
{
    for (std::uint8_t language : {1, 2, 3, 4, 5, 6, 7, 8}) {
        // A fresh fake for each language keeps the count of dialogs at one per round.
        FakeDialogs dialogs;
        dialogs.DialogHandlers.push_back([&](QDialog& dialog) {
            // The texts are single-byte strings, so the expected value must be decoded with the
            // charset the dialog uses: 186 for language 7 and 1 for the others here.
            std::uint8_t charset = language == 7 ? 186 : 1;
            EXPECT_EQ(dialog.windowTitle(), FromAnsi(InstallerText(language, 17), charset));
            EXPECT_EQ(FindWidget<QGroupBox>(&dialog, "rgLang")->title(),
                      FromAnsi(InstallerText(language, 16), charset));
            EXPECT_EQ(FindWidget<QPushButton>(&dialog, "btnCancel")->text(),
                      FromAnsi(InstallerText(language, 10), charset));
            EXPECT_EQ(FindWidget<QPushButton>(&dialog, "btnOk")->text(), "OK");
            // The dialog is only looked at, so the handler rejects it without pressing a button.
            return int(QDialog::Rejected);
        });
        AskLanguage(language, Languages({1, 7}));
        EXPECT_EQ(dialogs.ExecedDialogs.size(), 1u);
    }
}

// Compares with literal words, so it also catches a wrong text or a wrong charset that the
// comparison through InstallerText and FromAnsi would repeat on both sides.
TEST(LangDialogTexts, PolishCaptionsReadCorrectly)
{
    FakeDialogs dialogs;
    dialogs.DialogHandlers.push_back([&](QDialog& dialog) {
        EXPECT_EQ(FindWidget<QGroupBox>(&dialog, "rgLang")->title(), QString::fromUtf8("Wybierz język"));
        EXPECT_EQ(dialog.windowTitle(), "Wybierz");
        EXPECT_EQ(FindWidget<QPushButton>(&dialog, "btnCancel")->text(), "Anuluj");
        return int(QDialog::Rejected);
    });
    AskLanguage(7, Languages({1, 7}));
    EXPECT_EQ(dialogs.ExecedDialogs.size(), 1u);
}

// The names must not be decoded with the charset of the dialog's own texts, or ç and ñ would
// change when the text language is 7.
TEST(LangDialogTexts, NamesOfLanguagesKeepTheirWesternLettersInAPolishDialog)
{
    FakeDialogs dialogs;
    dialogs.DialogHandlers.push_back([&](QDialog& dialog) {
        auto radios = RadioButtons(dialog);
        // value() gives a null pointer for a position that does not exist, so a short list fails
        // the comparison instead of reading past the end.
        EXPECT_EQ(radios.value(0) ? radios[0]->text() : QString(), QString::fromUtf8("Français"));
        EXPECT_EQ(radios.value(1) ? radios[1]->text() : QString(), QString::fromUtf8("Español"));
        return int(QDialog::Rejected);
    });
    AskLanguage(7, Languages({3, 5}));
}

TEST(LangDialogForm, HasTheFixedLayout)
{
    TfrmLang dialog;
    EXPECT_EQ(dialog.objectName(), "frmLang");
    EXPECT_EQ(dialog.size(), QSize(languagedialog::ClientWidth, languagedialog::ClientHeight));
    const auto placeOf = [](TRect box) { return QRect(box.Left, box.Top, box.Width, box.Height); };
    EXPECT_EQ(FindWidget<QGroupBox>(&dialog, "rgLang")->geometry(), placeOf(languagedialog::Group));
    auto* ok = FindWidget<QPushButton>(&dialog, "btnOk");
    EXPECT_EQ(ok->geometry(), placeOf(languagedialog::Ok));
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(FindWidget<QPushButton>(&dialog, "btnCancel")->geometry(), placeOf(languagedialog::Cancel));
}

} // namespace

} // namespace velmo
