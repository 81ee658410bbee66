/*
 * Checks the catalogue lookups against answers written out by hand: installer texts, language
 * names, operating-system codes and product groups. Expected installer texts are in UTF-8 while
 * the program returns 8-bit text, so Decode converts the program's answer first, through Windows
 * or iconv depending on the build. Where a lookup asks the system, the test sets the wanted answer
 * in a FakePlatform and then passes it to the lookup. The choice of a system's column is checked
 * twice: by a table of cases, and by a sweep over version numbers that compares two lookups with
 * each other.
 */
#include "support/FakePlatform.h"

#include "project/InstallerTexts.h"
#include "project/Languages.h"
#include "project/OperatingSystems.h"
#include "project/ProductGroups.h"
#include "project/WebSite.h"

#include <gtest/gtest.h>

#include <array>
#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace velmo {

namespace {

// The installer texts as they read, in UTF-8; nullptr marks text 8, the web site's host.
const std::array<std::array<const char*, 17>, 7> expectedTexts = {{
    {{
        // 1
        "Install",
        "Read",
        "Surf",
        "Exit",
        "Exit",
        "Read manual",
        "Registration",
        nullptr,
        "(Webbrowser and Internet connection required)",
        "Cancel",
        "Select",
        "Program not found",
        "Manual not found",
        "You don't have a browser installed on your computer. Please install an Internet browser such as Microsoft Internet Explorer or Netscape Communicator.",
        "No program was found to open PDF file. Please install Adobe Acrobat Reader.",
        "Select Language",
        "Select",
    }},
    {{
        // 2
        "Installier",
        "Lesen",
        "Surfen",
        "Abbrechen",
        "Abbrechen",
        "Lese Handbuch",
        "Registrieren",
        nullptr,
        "(Internetprogramm und -verbinding sollen installiert sein)",
        "Abbrechen",
        "Auswählen",
        "Programm nicht gefunden",
        "Handbuch nicht gefunden",
        "Sie haben keinen Internetprogramm installiert. Installieren Sie bitte einen Internetprogramm wie Microsoft Internet Explorer oder Netscape Communicator.",
        "Es würde keinen Programm gefunden zur öffnung einer PDF-datei. Bitte installieren Sie Adobe Acrobat Reader.",
        "Sprache Auswählen",
        "Auswählen",
    }},
    {{
        // 3
        "Installe",
        "Lire",
        "Surfer",
        "Sortir",
        "Sortie",
        "Lire le manuel",
        "Enregistrement",
        nullptr,
        "(Un navigateur et une connexion à Internet sont requis)",
        "Annuler",
        "Sélectionner",
        "Le programme n'a pas été trouvé",
        "Le manuel n'a pas été trouvé",
        "Vous n'avez pas de navigateur pour Internet d'installé sur votre ordinateur. Veuillez installer un navigateur tel que Microsoft Explorer ou Netscape Communicator.",
        "Aucun programme n'a été trouvé pour ouvrir le fichier PDF. Veuillez installer Adobe Acrobat Reader.",
        "Sélectionner Une Langue",
        "Sélectionner",
    }},
    {{
        // 4
        "Installa",
        "Leggi",
        "Naviga",
        "Uscita",
        "Uscita",
        "Leggere il manuale",
        "Registrazione",
        nullptr,
        "(Il software e la connessione Internet devono essere installati)",
        "Annulla",
        "Seleziona",
        "Programma non trovato",
        "Manuale non trovato",
        "Nel tuo computer non è installato nessun software per la navigazione. Per favore installare un software per la navigazione tipo Internet Explorer oppure Netscape Navigator.",
        "Non è stato trovato nessun programma capace di leggere i file PDF. Per favore installare Acrobat Reader.",
        "Seleziona La Lingua",
        "Seleziona",
    }},
    {{
        // 5
        "Comerzar",
        "Leer",
        "Navegar",
        "Salir",
        "Salir",
        "Lea el manual",
        "Registro",
        nullptr,
        "(Instale el webbrowser y conectese a internet)",
        "Anular",
        "Seleccionar",
        "programa no encontrado",
        "manual no encontrado",
        "No tiene instalado un browser en su ordenador. Por favor, instale el browser en su ordenador (Microsoft Internet Explorer, Netscape Communicator).",
        "No se ha encontrado ningun programa para abrir el documento PDF. Por favor, instale el Adobe Acrobat Reader.",
        "Seleccione Lenguaje",
        "Seleccione",
    }},
    {{
        // 6
        "Installeer",
        "Lees",
        "Surf",
        "Stop",
        "Afsluiten",
        "Lees handleiding",
        "Registratie",
        nullptr,
        "(Webbrowser en Internet verbinding vereist)",
        "Annuleren",
        "Kies",
        "Programma niet gevonden",
        "Handleiding niet gevonden",
        "Er is geen browser op deze computer geinstalleerd. Installeer een Internet browser zoals bijvoorbeeld Microsoft Internet Explorer of Netscape Communicator.",
        "Er is geen programma gevonden om PDF bestanden mee te bekijken. Installeer Adobe Acrobat Reader.",
        "Kies de gewenste taal",
        "Kies",
    }},
    {{
        // 7
        "Instaluj",
        "Czytaj",
        "Odnajdź",
        "Stop",
        "Zamknąc",
        "Czytaj instrukcję",
        "Rejestracja",
        nullptr,
        "(Wymagana przeglądarka oraz dostęp do Internetu)",
        "Anuluj",
        "Wybierz",
        "Program nie został odnaleziony",
        "Instrukcja nie została odnaleziona",
        "Na tym komputerze nie jest zainstalowana przeglądarka internetowa. Zainstaluj przeglądarkę internetową, na przykład Microsoft Internet Explorer lub Netscape Communicator.",
        "Nie znaleziono programu umoźliwiającego odczytanie plików PDF. Zainstaluj program Adobe Acrobat Reader.",
        "Wybierz język",
        "Wybierz",
    }},
}};

#ifdef _WIN32
// Decodes 8-bit text of a code page to UTF-8 through Windows, independently of the program.
std::string Decode(const std::string& bytes, const char* codePage)
{
    // Every name other than WINDOWS-1257 is taken as 1252, so a new code page needs its own case
    // here; the iconv body passes the name on instead.
    const UINT page = std::string(codePage) == "WINDOWS-1257" ? 1257 : 1252;
    // Both pages hold one character per byte, so one wide character per input byte is enough room.
    std::wstring wide(bytes.size(), L'\0');
    // The flag makes the call fail on bytes it finds invalid instead of quietly replacing them,
    // which could hide a wrong text.
    int n = MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), wide.data(),
                                static_cast<int>(wide.size()));
    // The call also returns 0 for an input of length 0, so empty text is let through here and ends
    // as an empty result.
    if (n <= 0 && !bytes.empty())
        throw std::runtime_error("undecodable bytes in " + bytes);
    // A character of these pages takes at most three bytes in UTF-8, so four per input byte is
    // ample. The extra 4 keeps the buffer from having size 0, which would turn the next call into
    // a question about the needed length.
    std::string out(bytes.size() * 4 + 4, '\0');
    int m = WideCharToMultiByte(CP_UTF8, 0, wide.data(), n, out.data(), static_cast<int>(out.size()), nullptr, nullptr);
    // Cuts the buffer to the bytes written; a failed conversion gives an empty string, which then
    // fails the caller's comparison.
    out.resize(static_cast<std::size_t>(m > 0 ? m : 0));
    return out;
}
#else
// Decodes 8-bit text of a code page to UTF-8 through the C library, independently of the program.
std::string Decode(const std::string& bytes, const char* codePage)
{
    // iconv_open takes the target encoding first and the source second.
    iconv_t cd = iconv_open("UTF-8", codePage);
    if (cd == reinterpret_cast<iconv_t>(-1)) // NOLINT(performance-no-int-to-ptr): iconv's own failure value
        throw std::runtime_error(std::string("no converter for ") + codePage);
    // iconv wants a pointer to non-const input, so it works on a copy.
    std::string in = bytes;
    std::string out(bytes.size() * 4 + 4, '\0');
    char* inPtr = in.data();
    char* outPtr = out.data();
    std::size_t inLeft = in.size();
    std::size_t outLeft = out.size();
    // iconv moves both pointers forward and counts both remainders down, so afterwards inLeft
    // tells what was not read and outLeft what was not filled.
    std::size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    // Closed before the result is looked at, so that the throw below does not leak the converter.
    iconv_close(cd);
    // The failure value covers an invalid byte as well as a full output buffer; the check of
    // inLeft also demands that the whole input was used.
    if (result == static_cast<std::size_t>(-1) || inLeft != 0)
        throw std::runtime_error("undecodable bytes in " + bytes);
    // What was filled is the buffer less its remainder: for "Exit" the buffer has 4 * 4 + 4 = 20
    // bytes, 16 stay free, and 4 are kept.
    out.resize(out.size() - outLeft);
    return out;
}
#endif

// Goes through all 7 languages and 17 texts, so a changed wording must be changed in expectedTexts
// as well.
TEST(InstallerTexts, EveryTextMatchesItsWordingInItsCodePage)
{
    for (std::uint8_t code = 1; code <= 7; ++code) {
        // Polish needs letters that Windows-1252 lacks, so its bytes are read with the Baltic
        // page; the other six languages use 1252.
        const char* codePage = code == PolishLanguage ? "WINDOWS-1257" : "WINDOWS-1252";
        for (int number = 1; number <= 17; ++number) {
            // Codes and numbers start at 1 but the arrays at 0: language 7, text 3 is
            // expectedTexts[6][2], "Odnajdź".
            const char* expected = expectedTexts[code - 1][static_cast<std::size_t>(number - 1)];
            std::string bytes = InstallerText(code, number);
            // The host depends on the configuration, so the table has no wording for it; the bytes
            // are compared with WebSiteHost() without decoding.
            if (!expected) {
                EXPECT_EQ(bytes, WebSiteHost()) << "language " << int(code);
                continue;
            }
            EXPECT_EQ(Decode(bytes, codePage), expected) << "language " << int(code) << ", text " << number;
        }
    }
}

// Pins the raw bytes, which a decoded comparison shows only indirectly: byte EA is "ź" in
// Windows-1257 but "ê" in 1252. The German text shows the 1252 side, with E4 for "ä".
TEST(InstallerTexts, PolishIsStoredAsBalticBytes)
{
    EXPECT_EQ(InstallerText(7, 3), "Odnajd\xEA");
    EXPECT_EQ(InstallerText(7, 16), "Wybierz j\xE6zyk");
    EXPECT_EQ(InstallerText(2, 11), "Ausw\xE4hlen");
}

// Languages 8 to 12 have names in the catalogue but no installer texts, so 8 and 12 must answer
// with empty text just as the unknown codes 0, 13 and 255 do. The cases 255/8 and 9/8 show that
// even the host, which is the same for every language with texts, is not given for a language
// outside the table.
TEST(InstallerTexts, OutsideTheTableTheTextIsEmpty)
{
    // Plain int fields allow numbers such as -1 and make a failure print the code as a number,
    // where std::uint8_t would print as a character.
    struct TCase {
        int Code, Number;
    };
    for (auto c : {TCase{8, 6}, TCase{12, 1}, TCase{0, 1}, TCase{13, 1}, TCase{255, 8}, TCase{1, 0}, TCase{1, 18},
                   TCase{7, -1}, TCase{9, 8}})
        EXPECT_EQ(InstallerText(static_cast<std::uint8_t>(c.Code), c.Number), "") << c.Code << "/" << c.Number;
}

// Guards against merging entries because their words agree in some languages. English has "Exit"
// for both 4 and 5, but Dutch has "Stop" and "Afsluiten"; texts 11 and 17 agree in English and
// differ in Spanish.
TEST(InstallerTexts, TextsThatShareWordsKeepTheirOwn)
{
    struct TCase {
        int Code, Number;
        const char* Text;
    };
    for (auto c : {TCase{1, 4, "Exit"}, TCase{1, 5, "Exit"}, TCase{2, 4, "Abbrechen"}, TCase{2, 5, "Abbrechen"},
                   TCase{2, 10, "Abbrechen"}, TCase{6, 4, "Stop"}, TCase{6, 5, "Afsluiten"}, TCase{1, 11, "Select"},
                   TCase{1, 17, "Select"}, TCase{5, 11, "Seleccionar"}, TCase{5, 17, "Seleccione"}})
        EXPECT_EQ(InstallerText(static_cast<std::uint8_t>(c.Code), c.Number), c.Text) << c.Code << "/" << c.Number;
}

TEST(InstallerTexts, TheWebSiteHostIsTheConfiguredAddressWithoutItsScheme)
{
    EXPECT_EQ(WebSiteHost(), VELMO_TEST_WEB_HOST);
    // Text 8 must be the same host in all seven languages.
    for (std::uint8_t code = 1; code <= 7; ++code)
        EXPECT_EQ(InstallerText(code, 8), VELMO_TEST_WEB_HOST) << "language " << int(code);
    struct TCase {
        const char* Address;
        const char* Host;
    };
    for (auto c :
         {TCase{"http://www.velmo.com", "www.velmo.com"}, TCase{"https://velmo.example/", "velmo.example"},
          TCase{"http://www.velmo.com:8080/products", "www.velmo.com"}, TCase{"www.velmo.com", "www.velmo.com"}})
        EXPECT_EQ(HostOfAddress(c.Address), c.Host) << c.Address;
}

// Code 0 and the codes from 13 up share the fallback pair "Unknown" and "xx"; 13 is tested as the
// first code after the last language, 255 as the largest possible.
TEST(Languages, NamesAndFileCodes)
{
    struct TCase {
        int Code;
        const char* Name; // Windows-1252
        const char* FileCode;
    };
    // The French name is split into two literals because a hex escape takes in every hex digit
    // that follows: in one piece, the "a" of "ais" would become part of the escape. The "o" after
    // F1 and the "s" after EA are no hex digits, so those names need no split.
    const TCase cases[] = {
        {0, "Unknown", "xx"},
        {1, "English", "uk"},
        {2, "Deutsch", "de"},
        {3,
         "Fran\xE7"
         "ais",
         "fr"},
        {4, "Italiano", "it"},
        {5, "Espa\xF1ol", "es"},
        {6, "Nederlands", "nl"},
        {7, "Polski", "pl"},
        {8, "Portugu\xEAs", "pt"},
        {9, "Dansk", "da"},
        {10, "Svensk", "sv"},
        {11, "Norsk", "no"},
        {12, "Suomen", "su"},
        {13, "Unknown", "xx"},
        {255, "Unknown", "xx"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LanguageName(static_cast<std::uint8_t>(c.Code)), c.Name) << c.Code;
        EXPECT_EQ(LanguageFileCode(static_cast<std::uint8_t>(c.Code)), c.FileCode) << c.Code;
    }
}

// A Windows language identifier holds the primary language in its low ten bits and the sublanguage
// above them. Only the low part may decide: 0x0407 | 0xFC00 is 0xFC07, whose low ten bits are 7,
// German, so the answer is 2. Languages outside the catalogue, such as Russian, and the values 0
// and 0xFFFF fall back to English, 1.
TEST(Languages, DefaultLanguageFollowsThePrimaryLanguageOfTheUser)
{
    struct TCase {
        std::uint16_t LangId;
        int Language;
    };
    const TCase cases[] = {
        {0x0409, 1},  {0x0809, 1},          {0x0419, 1},  {0x0000, 1},
        {0xFFFF, 1},                                                   // English, UK English, Russian
        {0x0407, 2},  {0x0807, 2},          {0x0C07, 2},               // German, Swiss, Austrian
        {0x040C, 3},  {0x080C, 3},          {0x0410, 4},  {0x0810, 4}, // French, Belgian; Italian, Swiss
        {0x040A, 5},  {0x080A, 5},          {0x0C0A, 5},               // Spanish, Mexican, modern
        {0x0413, 6},  {0x0813, 6},          {0x0415, 7},  {0x0416, 8},
        {0x0816, 8}, // Dutch, Flemish; Polish; Portuguese
        {0x0406, 9},  {0x041D, 10},         {0x081D, 10}, {0x0414, 11},
        {0x0814, 11},                       // Danish; Swedish; Norwegian
        {0x040B, 12}, {0x0407 | 0xFC00, 2}, // Finnish; any sublanguage bits
    };
    // One fake serves all cases, so LangId has to be set before each call.
    FakePlatform fake;
    for (const auto& c : cases) {
        fake.LangId = c.LangId;
        EXPECT_EQ(DefaultLanguage(fake), c.Language) << std::hex << c.LangId;
    }
}

// The position in names is the code. Entry 17 is the first code after the last system and must
// read "Unknown", so a new system shifts that entry, the loop's limit and the expected
// LastSystemCode together.
TEST(OperatingSystems, NamesOfTheCodes)
{
    const char* names[] = {
        "Windows 3.11",   "Windows 95",     "Windows 98",       "Windows 2000",    "Windows Millennium", "Windows NT",
        "Windows XP",     "Windows Vista",  "Windows 7",        "Windows 8 / 8.1", "Windows 10",         "Windows 11",
        "Windows 10 x86", "Windows 10 x64", "Windows 10 ARM64", "Windows 11 x64",  "Windows 11 ARM64",   "Unknown"};
    for (std::uint8_t code = 0; code < 18; ++code)
        EXPECT_EQ(OperatingSystemName(code), names[code]);
    EXPECT_EQ(OperatingSystemName(255), "Unknown");
    EXPECT_EQ(LastSystemCode(), 16);
}

// The column a running system takes: the most specific one of the project's list along the chain
// (the version with the processor, the version, each older version down to Vista, then the code
// of old). A list of the seven codes of old takes the column it always took.
TEST(OperatingSystems, TheColumnOfTheRunningSystem)
{
    using platform::TProcessor;
    // The lists differ in how finely they split the newer systems: old stops at code 6, versions
    // adds Windows 10 and 11, and processors has only Windows 10 x64 (13) and Windows 11 ARM64
    // (16). In reordered, positions and codes differ, and noXp lacks the code that ends the chain.
    const std::vector<std::uint8_t> old = {0, 1, 2, 3, 4, 5, 6};
    const std::vector<std::uint8_t> versions = {0, 1, 2, 3, 4, 5, 6, 10, 11};
    const std::vector<std::uint8_t> processors = {0, 1, 2, 3, 4, 5, 6, 13, 16};
    const std::vector<std::uint8_t> reordered = {6, 16, 11, 10};
    const std::vector<std::uint8_t> noXp = {0, 1, 2, 3, 4, 5};
    // Version is filled in the order success flag, platform, major, minor, build, processor; the
    // cases for the oldest systems leave out the last two.
    struct TCase {
        const char* What;
        platform::OsVersion Version;
        const std::vector<std::uint8_t>* List;
        std::uint8_t Code; // the code of the column taken; 255: none
    };
    // Windows 11 reports major version 10 too, so the build tells them apart: 19045 is Windows 10,
    // 22631 and 26100 are Windows 11. With processors, Windows 11 x64 finds neither 15 nor 11 and
    // takes 13, Windows 10 x64. Windows 10 ARM64 must not take 16, which belongs to a newer
    // system, and falls to 6. With noXp nothing in the chain matches, so there is no column. A
    // failed version call gives code 1, whatever the other fields say.
    const TCase cases[] = {
        {"Windows 95", {true, 1, 4, 0}, &versions, 1},
        {"Windows Millennium", {true, 1, 4, 90}, &processors, 4},
        {"NT 4.0", {true, 2, 4, 0}, &versions, 5},
        {"Windows 2000", {true, 2, 5, 0}, &versions, 3},
        {"Windows XP", {true, 2, 5, 1, 2600, TProcessor::X86}, &versions, 6},
        {"Vista", {true, 2, 6, 0, 6002, TProcessor::X86}, &versions, 6},
        {"Windows 7 x64", {true, 2, 6, 1, 7601, TProcessor::X64}, &versions, 6},
        {"Windows 8.1", {true, 2, 6, 3, 9600, TProcessor::X64}, &versions, 6},
        {"Windows 10 x64", {true, 2, 10, 0, 19045, TProcessor::X64}, &old, 6},
        {"Windows 10 x64", {true, 2, 10, 0, 19045, TProcessor::X64}, &versions, 10},
        {"Windows 10 x64", {true, 2, 10, 0, 19045, TProcessor::X64}, &processors, 13},
        {"Windows 10 x64", {true, 2, 10, 0, 19045, TProcessor::X64}, &reordered, 10},
        {"Windows 10 ARM64", {true, 2, 10, 0, 19045, TProcessor::Arm64}, &processors, 6},
        {"Windows 10 ARM64", {true, 2, 10, 0, 19045, TProcessor::Arm64}, &reordered, 10},
        {"Windows 11 x64", {true, 2, 10, 0, 22631, TProcessor::X64}, &old, 6},
        {"Windows 11 x64", {true, 2, 10, 0, 22631, TProcessor::X64}, &versions, 11},
        {"Windows 11 x64", {true, 2, 10, 0, 22631, TProcessor::X64}, &processors, 13},
        {"Windows 11 x64", {true, 2, 10, 0, 22631, TProcessor::X64}, &reordered, 11},
        {"Windows 11 ARM64", {true, 2, 10, 0, 26100, TProcessor::Arm64}, &processors, 16},
        {"Windows 11 ARM64", {true, 2, 10, 0, 26100, TProcessor::Arm64}, &reordered, 16},
        {"Windows 11 on an unknown processor", {true, 2, 10, 0, 26100, TProcessor::Unknown}, &processors, 6},
        {"Windows 10 x86 without an XP column", {true, 2, 10, 0, 19045, TProcessor::X86}, &noXp, 255},
        {"the version could not be asked", {false, 2, 10, 0, 19045, TProcessor::X64}, &versions, 1},
    };
    for (const auto& c : cases) {
        TOperatingSystemList list;
        for (std::uint8_t code : *c.List)
            list.Add(code);
        // The result is a position in the list, not a code: Windows 10 x64 with reordered gives
        // position 3, which holds code 10.
        const int column = SystemColumn(list, c.Version);
        // A negative position means no column and has to be caught before Items, which throws for
        // positions outside the list.
        EXPECT_EQ(column < 0 ? 255 : list.Items(column), c.Code) << c.What;
    }
    // The chain for Windows 11 ARM64 in full: the exact system (16), Windows 11 (11), Windows 10
    // on the same processor (14), Windows 10 (10), then 8, 7, Vista and XP.
    EXPECT_EQ(SystemFallbackChain({true, 2, 10, 0, 26100, TProcessor::Arm64}),
              (std::vector<std::uint8_t>{16, 11, 14, 10, 9, 8, 7, 6}));

    // Every version and processor, against every order of the codes of old: what it took before.
    for (std::uint32_t platformId : {0u, 1u, 2u, 3u})
        for (std::uint32_t major : {3u, 4u, 5u, 6u, 10u, 11u})
            for (std::uint32_t minor : {0u, 1u, 2u, 3u, 10u, 90u})
                for (std::uint32_t build : {0u, 7601u, 19045u, 22000u})
                    for (auto processor : {TProcessor::Unknown, TProcessor::X86, TProcessor::X64, TProcessor::Arm64}) {
                        // The loops also build versions that no Windows reports, such as platform
                        // 3 or major 11; the two lookups must agree on these as well.
                        const platform::OsVersion version{true, platformId, major, minor, build, processor};
                        TOperatingSystemList list;
                        // In this order no code stands at its own position, so a lookup that
                        // returned the code instead of the position would fail for each of the
                        // seven.
                        for (std::uint8_t code : {6, 3, 5, 0, 1, 4, 2})
                            list.Add(code);
                        // With only the codes 0 to 6 in the list, the chain must end at the column
                        // of the plain code from OperatingSystemFromVersion.
                        EXPECT_EQ(SystemColumn(list, version), list.IndexOf(OperatingSystemFromVersion(version)))
                            << platformId << " " << major << "." << minor << "." << build;
                    }
}

// On platform 1, minor versions below 10 of major 4 are Windows 95, 10 to 89 Windows 98, and 90
// Millennium; a higher major counts as Millennium, a lower one as 95. On platform 2, majors below
// 5 are NT, 5.0 is Windows 2000, and what is above is XP.
TEST(OperatingSystems, RunningSystemFromTheVersionRecord)
{
    struct TCase {
        platform::OsVersion Version;
        int Code;
        const char* What;
    };
    // The first case carries fields that would give 6, to show that they are ignored when the call
    // failed. Major 0xFFFFFFFF must compare as unsigned: as a signed number it would be -1 and
    // land among the NT versions.
    const TCase cases[] = {
        {{false, 2, 10, 0}, 1, "the call failed"},
        {{true, 0, 3, 11}, 1, "Win32s"},
        {{true, 1, 4, 0}, 1, "Windows 95"},
        {{true, 1, 4, 10}, 2, "Windows 98"},
        {{true, 1, 4, 89}, 2, "a 4.89 of the 9x family"},
        {{true, 1, 4, 90}, 4, "Windows Millennium"},
        {{true, 1, 5, 0}, 4, "a 9x family above 4"},
        {{true, 1, 3, 95}, 1, "an old 9x family"},
        {{true, 2, 3, 51}, 5, "NT 3.51"},
        {{true, 2, 4, 0}, 5, "NT 4.0"},
        {{true, 2, 5, 0}, 3, "Windows 2000"},
        {{true, 2, 5, 1}, 6, "Windows XP"},
        {{true, 2, 5, 2}, 6, "version 5.2"},
        {{true, 2, 6, 1}, 6, "version 6.1"},
        {{true, 2, 10, 0}, 6, "version 10.0"},
        {{true, 2, 0xFFFFFFFF, 0}, 6, "a major that is negative as a signed number"},
        {{true, 3, 10, 0}, 1, "an unknown platform"},
    };
    FakePlatform fake;
    for (const auto& c : cases) {
        // The fake hands out this record as the system's answer, so it is set anew before each
        // call.
        fake.VersionAnswer = c.Version;
        EXPECT_EQ(RunningOperatingSystem(fake), c.Code) << c.What;
    }
}

// Code 5 is the first one after the last group and must read "Unknown".
TEST(ProductGroups, NamesOfTheCodes)
{
    const char* names[] = {"Action", "Communicate", "Imagery", "Vision", "Input", "Unknown"};
    for (std::uint8_t code = 0; code < 6; ++code)
        EXPECT_EQ(ProductGroupName(code), names[code]);
}

} // namespace

} // namespace velmo
