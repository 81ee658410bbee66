/*
 * Turns clicks on menu buttons into outcomes and checks what each asks for: an address to open, a
 * close or nothing. The click itself opens nothing; it returns the kind, the target and the text
 * to show on failure. The product number is percent-encoded on its way into the registration
 * address, and the trimming and lower-casing of text are checked on their own.
 */
#include "menu/ActionsFixture.h"
#include "project/InstallerTexts.h"
#include "project/WebSite.h"

namespace velmo {

namespace {

TEST_F(ActionsFixture, RegistrationAndProductsOpenTheirAddresses)
{
    // The language is set before the clicks because it picks the failure text.
    currentLanguage = 4;
    TClickOutcome registration = Click(TMenuButton(btRegistration));
    EXPECT_EQ(registration.Kind, TClickKind::ckOpen);
    EXPECT_EQ(registration.Target, WebSiteAddress() + "/customercare/default.htm?artnr=4711&installer=1");
    EXPECT_TRUE(registration.ReportFailure);
    EXPECT_EQ(registration.FailureText, MessageText(4, 14));

    TClickOutcome products = Click(TMenuButton(btGotoProducts));
    EXPECT_EQ(products.Kind, TClickKind::ckOpen);
    EXPECT_EQ(products.Target, WebSiteAddress() + "/products");
    EXPECT_EQ(products.FailureText, MessageText(4, 14));
    EXPECT_TRUE(fake.ShellOpened.empty());
}

// Letters, digits and "-._~" pass; the other bytes here become "%" and two capital hex digits. A
// bare "&" would start a second installer parameter, and "#" would cut the address short. Encoding
// goes byte by byte, so \xE9 gives %E9.
TEST_F(ActionsFixture, TheProductNumberCannotChangeTheRegistrationAddress)
{
    struct Case {
        std::string ProductNumber;
        std::string Value;
    };
    for (const auto& c : {Case{"", ""}, Case{"4711", "4711"}, Case{"Az09-._~", "Az09-._~"},
                          Case{"AB 12&installer=0#x", "AB%2012%26installer%3D0%23x"},
                          Case{"a/b?c+%", "a%2Fb%3Fc%2B%25"}, Case{"\xE9\x01", "%E9%01"}}) {
        project.ProductNumber = c.ProductNumber;
        EXPECT_EQ(RegistrationAddress(project.ProductNumber),
                  WebSiteAddress() + "/customercare/default.htm?artnr=" + c.Value + "&installer=1")
            << c.ProductNumber;
    }
}

TEST_F(ActionsFixture, ExitClosesAndUnknownTypesDoNothing)
{
    EXPECT_EQ(Click(TMenuButton(btExit)).Kind, TClickKind::ckClose);
    EXPECT_EQ(Click(TMenuButton(static_cast<TButtonType>(7))).Kind, TClickKind::ckNothing);
    EXPECT_EQ(Click(TMenuButton(static_cast<TButtonType>(255))).Kind, TClickKind::ckNothing);
}

TEST(TextRules, TrimAndLowerCase)
{
    // Control characters go like spaces, but at the ends only, so the space in "x y" stays. \x7F
    // is kept.
    EXPECT_EQ(TrimText(" \t\x01x y\r\n\x1F "), "x y");
    EXPECT_EQ(TrimText(" \x7F "), "\x7F");
    EXPECT_EQ(TrimText("\t \n"), "");
    // The characters just outside A-Z and a-z mark the limits, and bytes above 127 stay as they
    // are.
    EXPECT_EQ(LowerCaseAZ("AZaz@[`{\xC4\xD6\xDC"), "azaz@[`{\xC4\xD6\xDC");
}

} // namespace

} // namespace velmo
