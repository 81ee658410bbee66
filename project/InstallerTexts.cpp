// The installer texts of languages 1 to 7, numbers 1 to 17, as the bytes the installer shows:
// Windows-1252 for languages 1 to 6, Windows-1257 for Polish. Text 8 is the web site's host in
// every language and is taken from the configured address.
#include "project/InstallerTexts.h"

#include "project/WebSite.h"

#include <array>

namespace velmo {

namespace {

// Sets both the width of the table and the upper limit that InstallerText checks. A language block
// with fewer entries still compiles, its tail filled with null pointers, so each block must list
// all its texts in the same order.
constexpr int TextCount = 17;
// The language codes with texts run from 1 to this number. Codes 8 to 12 have names in the
// language catalogue but no row here, so InstallerText gives them an empty string.
constexpr int LanguageCount = 7;

// Row code - 1, column number - 1. Letters outside ASCII are hex escapes in the code page of their
// row: 0xE6 in the Polish row is U+0119, but would show as U+00E6 if read as Windows-1252. A hex
// escape takes in every hex digit that follows it, so a literal is split where the next letter is
// one of a to f, as between "\xE0" and "c"; joining the two pieces would change the character.
const std::array<std::array<const char*, TextCount>, LanguageCount> texts = {{
    // 1
    {{
        "Install",
        "Read",
        "Surf",
        "Exit",
        "Exit",
        "Read manual",
        "Registration",
        nullptr, // the web site's host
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
    // 2
    {{
        "Installier",
        "Lesen",
        "Surfen",
        "Abbrechen",
        "Abbrechen",
        "Lese Handbuch",
        "Registrieren",
        nullptr, // the web site's host
        "(Internetprogramm und -verbinding sollen installiert sein)",
        "Abbrechen",
        "Ausw\xE4hlen",
        "Programm nicht gefunden",
        "Handbuch nicht gefunden",
        "Sie haben keinen Internetprogramm installiert. Installieren Sie bitte einen Internetprogramm wie Microsoft Internet Explorer oder Netscape Communicator.",
        "Es w\xFCrde keinen Programm gefunden zur \xF6"
        "ffnung einer PDF-datei. Bitte installieren Sie Adobe Acrobat Reader.",
        "Sprache Ausw\xE4hlen",
        "Ausw\xE4hlen",
    }},
    // 3
    {{
        "Installe",
        "Lire",
        "Surfer",
        "Sortir",
        "Sortie",
        "Lire le manuel",
        "Enregistrement",
        nullptr, // the web site's host
        "(Un navigateur et une connexion \xE0 Internet sont requis)",
        "Annuler",
        "S\xE9lectionner",
        "Le programme n'a pas \xE9t\xE9 trouv\xE9",
        "Le manuel n'a pas \xE9t\xE9 trouv\xE9",
        "Vous n'avez pas de navigateur pour Internet d'install\xE9 sur votre ordinateur. Veuillez installer un navigateur tel que Microsoft Explorer ou Netscape Communicator.",
        "Aucun programme n'a \xE9t\xE9 trouv\xE9 pour ouvrir le fichier PDF. Veuillez installer Adobe Acrobat Reader.",
        "S\xE9lectionner Une Langue",
        "S\xE9lectionner",
    }},
    // 4
    {{
        "Installa",
        "Leggi",
        "Naviga",
        "Uscita",
        "Uscita",
        "Leggere il manuale",
        "Registrazione",
        nullptr, // the web site's host
        "(Il software e la connessione Internet devono essere installati)",
        "Annulla",
        "Seleziona",
        "Programma non trovato",
        "Manuale non trovato",
        "Nel tuo computer non \xE8 installato nessun software per la navigazione. Per favore installare un software per la navigazione tipo Internet Explorer oppure Netscape Navigator.",
        "Non \xE8 stato trovato nessun programma capace di leggere i file PDF. Per favore installare Acrobat Reader.",
        "Seleziona La Lingua",
        "Seleziona",
    }},
    // 5
    {{
        "Comerzar",
        "Leer",
        "Navegar",
        "Salir",
        "Salir",
        "Lea el manual",
        "Registro",
        nullptr, // the web site's host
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
    // 6
    {{
        "Installeer",
        "Lees",
        "Surf",
        "Stop",
        "Afsluiten",
        "Lees handleiding",
        "Registratie",
        nullptr, // the web site's host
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
    // 7
    {{
        "Instaluj",
        "Czytaj",
        "Odnajd\xEA",
        "Stop",
        "Zamkn\xE0"
        "c",
        "Czytaj instrukcj\xE6",
        "Rejestracja",
        nullptr, // the web site's host
        "(Wymagana przegl\xE0"
        "darka oraz dost\xE6p do Internetu)",
        "Anuluj",
        "Wybierz",
        "Program nie zosta\xF9 odnaleziony",
        "Instrukcja nie zosta\xF9"
        "a odnaleziona",
        "Na tym komputerze nie jest zainstalowana przegl\xE0"
        "darka internetowa. Zainstaluj przegl\xE0"
        "dark\xE6 internetow\xE0, na przyk\xF9"
        "ad Microsoft Internet Explorer lub Netscape Communicator.",
        "Nie znaleziono programu umo\xEAliwiaj\xE0"
        "cego odczytanie plik\xF3w PDF. Zainstaluj program Adobe Acrobat Reader.",
        "Wybierz j\xE6zyk",
        "Wybierz",
    }},
}};

// Counted from 1 like the number argument, so it stands for column 7, the null entry in every row.
// The two must move together if texts are inserted or reordered.
constexpr int WebSiteHostText = 8;

} // namespace

// Builds a new string on each call and reports a bad code or number by an empty result, not an
// exception. The bytes are returned unconverted, so a caller that needs Unicode must decode them
// with the code page of the same language. Code 7 with number 10 reads texts[6][9], "Anuluj".
std::string InstallerText(std::uint8_t code, int number)
{
    std::string text;
    // Both arguments count from 1, so a 0 would become index -1 in the lookup below. The check
    // covers the web site text too: code 9 with number 8 gives an empty string, not the host.
    if (code < 1 || code > LanguageCount || number < 1 || number > TextCount)
        return text;
    // Must come before the table lookup, because the entry for this number is null and assigning a
    // null pointer to a std::string is undefined.
    if (number == WebSiteHostText)
        text = WebSiteHost();
    else
        text = texts[code - 1][static_cast<std::size_t>(number - 1)];
    return text;
}

} // namespace velmo
