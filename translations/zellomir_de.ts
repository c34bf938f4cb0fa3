<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About Zellomire</source>
        <translation>Über Zellomire</translation>
    </message>
    <message>
        <source>Quorvane v2.0</source>
        <translation>Quorvane v2.0</translation>
    </message>
    <message>
        <source>Random spell lists for level-based role-playing games: pick the levels, the books and the spell types, and let the dice choose.</source>
        <translation>Zufällige Zauberlisten für stufenbasierte Rollenspiele: Stufen, Bücher und Zauberarten wählen, den Rest entscheiden die Würfel.</translation>
    </message>
    <message>
        <source>Made by the Quorvane developers.</source>
        <translation>Von den Quorvane-Entwicklern.</translation>
    </message>
    <message>
        <source>Comments, ideas and spell lists of your own are welcome: please tell the Quorvane developers what you would like the program to do next.</source>
        <translation>Anmerkungen, Ideen und eigene Zauberlisten sind willkommen: Sagen Sie den Quorvane-Entwicklern, was das Programm als Nächstes können soll.</translation>
    </message>
    <message>
        <source>Free software under the GNU GPL, version 3 or later; no warranty.</source>
        <translation>Freie Software unter der GNU GPL, Version 3 oder neuer; ohne Gewähr.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CFindReplaceDlg</name>
    <message>
        <source>Fi&amp;nd what:</source>
        <translation>&amp;Suchen nach:</translation>
    </message>
    <message>
        <source>Re&amp;place with:</source>
        <translation>E&amp;rsetzen durch:</translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation>&amp;Groß-/Kleinschreibung beachten</translation>
    </message>
    <message>
        <source>Match &amp;whole word only</source>
        <translation>&amp;Nur ganzes Wort</translation>
    </message>
    <message>
        <source>&amp;Find Next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Ersetzen</translation>
    </message>
    <message>
        <source>Replace &amp;All</source>
        <translation>&amp;Alle ersetzen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was not found.</source>
        <translation>„%1“ wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>%1 replaced.</source>
        <translation>%1 ersetzt.</translation>
    </message>
</context>
<context>
    <name>CGeneratorOptions</name>
    <message>
        <source>Apply the setup %1 to the current list</source>
        <translation>Die Voreinstellung %1 auf die aktuelle Liste anwenden</translation>
    </message>
    <message>
        <source>(no setups saved)</source>
        <translation>(keine Voreinstellungen gespeichert)</translation>
    </message>
    <message>
        <source>Save Setup As</source>
        <translation>Voreinstellung speichern unter</translation>
    </message>
    <message>
        <source>&amp;Name of the setup:</source>
        <translation>&amp;Name der Voreinstellung:</translation>
    </message>
    <message>
        <source>A setup&apos;s name cannot be empty, begin with a dot or hold a slash or a control character.</source>
        <translation>Der Name einer Voreinstellung darf nicht leer sein, nicht mit einem Punkt beginnen und keinen Schrägstrich und kein Steuerzeichen enthalten.</translation>
    </message>
    <message>
        <source>A setup named %1 exists. Replace it?</source>
        <translation>Eine Voreinstellung namens %1 gibt es schon. Ersetzen?</translation>
    </message>
    <message>
        <source>Could not save the setup %1: %2</source>
        <translation>Die Voreinstellung %1 konnte nicht gespeichert werden: %2</translation>
    </message>
    <message>
        <source>Saved the setup &apos;%1&apos;.</source>
        <translation>Voreinstellung „%1“ gespeichert.</translation>
    </message>
    <message>
        <source>1 source not in this list: %1</source>
        <translation>1 Quelle nicht in dieser Liste: %1</translation>
    </message>
    <message>
        <source>%1 sources not in this list: %2</source>
        <translation>%1 Quellen nicht in dieser Liste: %2</translation>
    </message>
    <message>
        <source>1 type not in this list: %1</source>
        <translation>1 Zauberart nicht in dieser Liste: %1</translation>
    </message>
    <message>
        <source>%1 types not in this list: %2</source>
        <translation>%1 Zauberarten nicht in dieser Liste: %2</translation>
    </message>
    <message>
        <source>Setup &apos;%1&apos; applied.</source>
        <translation>Voreinstellung „%1“ angewendet.</translation>
    </message>
    <message>
        <source>Setup &apos;%1&apos;: %2</source>
        <translation>Voreinstellung „%1“: %2</translation>
    </message>
</context>
<context>
    <name>CLevelButton</name>
    <message>
        <source>on</source>
        <translation>an</translation>
    </message>
    <message>
        <source>off</source>
        <translation>aus</translation>
    </message>
    <message>
        <source>Level %1</source>
        <translation>Stufe %1</translation>
    </message>
</context>
<context>
    <name>CLevelsDlg</name>
    <message>
        <source>Spell Levels and Number of Spells to Generate</source>
        <translation>Zauberstufen und Anzahl der zu erzeugenden Zauber</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Number of level %1 spells</source>
        <translation>Anzahl der Zauber der Stufe %1</translation>
    </message>
    <message>
        <source>Step the number of level %1 spells</source>
        <translation>Anzahl der Zauber der Stufe %1 ändern</translation>
    </message>
    <message>
        <source>Select the Spell Levels and the Number of Spells to Generate</source>
        <translation>Zauberstufen und Anzahl der zu erzeugenden Zauber wählen</translation>
    </message>
    <message>
        <source>Please enter a whole number of spells, such as 3, or dice, such as 1d4+1.</source>
        <translation>Bitte geben Sie eine ganze Zahl von Zaubern ein, etwa 3, oder Würfel, etwa 1d4+1.</translation>
    </message>
</context>
<context>
    <name>CManageSetupsDlg</name>
    <message>
        <source>Manage Setups</source>
        <translation>Voreinstellungen verwalten</translation>
    </message>
    <message>
        <source>&amp;Saved setups, the newest used first:</source>
        <translation>&amp;Gespeicherte Voreinstellungen, die zuletzt benutzte zuerst:</translation>
    </message>
    <message>
        <source>Saved setups</source>
        <translation>Gespeicherte Voreinstellungen</translation>
    </message>
    <message>
        <source>&amp;Rename...</source>
        <translation>&amp;Umbenennen...</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Open &amp;Folder</source>
        <translation>&amp;Ordner öffnen</translation>
    </message>
    <message>
        <source>Rename Setup</source>
        <translation>Voreinstellung umbenennen</translation>
    </message>
    <message>
        <source>&amp;New name of %1:</source>
        <translation>&amp;Neuer Name für %1:</translation>
    </message>
    <message>
        <source>A setup&apos;s name cannot be empty, begin with a dot or hold a slash or a control character.</source>
        <translation>Der Name einer Voreinstellung darf nicht leer sein, nicht mit einem Punkt beginnen und keinen Schrägstrich und kein Steuerzeichen enthalten.</translation>
    </message>
    <message>
        <source>A setup named %1 exists already.</source>
        <translation>Eine Voreinstellung namens %1 gibt es schon.</translation>
    </message>
    <message>
        <source>Could not rename the setup %1.</source>
        <translation>Die Voreinstellung %1 konnte nicht umbenannt werden.</translation>
    </message>
    <message>
        <source>Delete the setup %1?</source>
        <translation>Die Voreinstellung %1 löschen?</translation>
    </message>
    <message>
        <source>Could not delete the setup %1.</source>
        <translation>Die Voreinstellung %1 konnte nicht gelöscht werden.</translation>
    </message>
</context>
<context>
    <name>CPagePrinter</name>
    <message>
        <source>Could not print to the file %1.</source>
        <translation>Drucken in die Datei %1 war nicht möglich.</translation>
    </message>
    <message>
        <source>Could not print on the printer %1.</source>
        <translation>Drucken auf dem Drucker %1 war nicht möglich.</translation>
    </message>
    <message>
        <source>Could not print: no printer is set up. Set one up in the system&apos;s printer settings, or print to a PDF file from File &gt; Print.</source>
        <translation>Drucken nicht möglich: Es ist kein Drucker eingerichtet. Richten Sie in den Druckereinstellungen des Systems einen ein, oder drucken Sie über Datei &gt; Drucken in eine PDF-Datei.</translation>
    </message>
    <message>
        <source>Nothing was printed: the text has no page from %1 to %2. Its pages are 1 to %3.</source>
        <translation>Es wurde nichts gedruckt: Der Text hat keine Seite von %1 bis %2. Seine Seiten sind 1 bis %3.</translation>
    </message>
</context>
<context>
    <name>CPasteSpecialDlg</name>
    <message>
        <source>Paste Special</source>
        <translation>Inhalte einfügen</translation>
    </message>
    <message>
        <source>The clipboard holds nothing that can be pasted here.</source>
        <translation>Die Zwischenablage enthält nichts, was hier eingefügt werden kann.</translation>
    </message>
    <message>
        <source>Paste the clipboard&apos;s content as:</source>
        <translation>Inhalt der Zwischenablage einfügen als:</translation>
    </message>
</context>
<context>
    <name>CPrintPreviewDlg</name>
    <message>
        <source>Print Preview</source>
        <translation>Druckvorschau</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken...</translation>
    </message>
    <message>
        <source>&amp;Next Page</source>
        <translation>&amp;Nächste Seite</translation>
    </message>
    <message>
        <source>Pre&amp;v Page</source>
        <translation>&amp;Vorige Seite</translation>
    </message>
    <message>
        <source>&amp;Two Page</source>
        <translation>&amp;Zwei Seiten</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>Ver&amp;größern</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Ver&amp;kleinern</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Nothing to print</source>
        <translation>Nichts zu drucken</translation>
    </message>
    <message>
        <source>Pages %1 and %2 of %3</source>
        <translation>Seiten %1 und %2 von %3</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
    <message>
        <source>On&amp;e Page</source>
        <translation>&amp;Eine Seite</translation>
    </message>
</context>
<context>
    <name>CPrintProgress</name>
    <message>
        <source>Printing</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Laying out the pages...</source>
        <translation>Die Seiten werden umbrochen...</translation>
    </message>
    <message>
        <source>Printing page %1 of %2...</source>
        <translation>Seite %1 von %2 wird gedruckt...</translation>
    </message>
</context>
<context>
    <name>CRtfReader</name>
    <message>
        <source>The file is not a Rich Text Format document.</source>
        <translation>Die Datei ist kein Rich-Text-Format-Dokument.</translation>
    </message>
</context>
<context>
    <name>CSeedDlg</name>
    <message>
        <source>Generate with Seed</source>
        <translation>Mit Startwert erzeugen</translation>
    </message>
    <message>
        <source>&amp;Seed (a whole number from 0 to 4294967295):</source>
        <translation>&amp;Startwert (eine ganze Zahl von 0 bis 4294967295):</translation>
    </message>
</context>
<context>
    <name>CSourcesTypesDlg</name>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Filter the %1</source>
        <translation>%1 filtern</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>Select all the %1 shown</source>
        <translation>Alle angezeigten %1 auswählen</translation>
    </message>
    <message>
        <source>Select none</source>
        <translation>Keine auswählen</translation>
    </message>
    <message>
        <source>Select none of the %1 shown</source>
        <translation>Keine der angezeigten %1 auswählen</translation>
    </message>
    <message>
        <source>Spell Types and Sources</source>
        <translation>Zauberarten und Quellen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Spell Types</source>
        <translation>Zauberarten</translation>
    </message>
    <message>
        <source>Sources</source>
        <translation>Quellen</translation>
    </message>
    <message>
        <source>Select the Type of Spells and Sources to Generate</source>
        <translation>Zauberarten und Quellen für die Erzeugung wählen</translation>
    </message>
    <message>
        <source>spell types</source>
        <translation>Zauberarten</translation>
    </message>
    <message>
        <source>sources</source>
        <translation>Quellen</translation>
    </message>
</context>
<context>
    <name>CSpellEditorDlg</name>
    <message>
        <source>Add</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Spell List Editor</source>
        <translation>Zauberlisten-Editor</translation>
    </message>
    <message>
        <source>Step the level</source>
        <translation>Stufe ändern</translation>
    </message>
    <message>
        <source>&amp;Remove Spell</source>
        <translation>Zauber &amp;entfernen</translation>
    </message>
    <message>
        <source>&amp;Mode</source>
        <translation>&amp;Modus</translation>
    </message>
    <message>
        <source>Current mode</source>
        <translation>Aktueller Modus</translation>
    </message>
    <message>
        <source>&amp;Clear Spell Fields</source>
        <translation>Felder &amp;leeren</translation>
    </message>
    <message>
        <source>name, type or source</source>
        <translation>Name, Art oder Quelle</translation>
    </message>
    <message>
        <source>&amp;Filter</source>
        <translation>&amp;Filter</translation>
    </message>
    <message>
        <source>Spells</source>
        <translation>Zauber</translation>
    </message>
    <message>
        <source>Commit C&amp;hanges</source>
        <translation>&amp;Übernehmen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Done Editing Spell List For Now</source>
        <translation>Bearbeitung der Zauberliste &amp;vorerst beenden</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Stufe</translation>
    </message>
    <message>
        <source>Spell Name</source>
        <translation>Zaubername</translation>
    </message>
    <message>
        <source>Spell Source</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>Spell Type</source>
        <translation>Zauberart</translation>
    </message>
    <message>
        <source>Special Char</source>
        <translation>Zeichen</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Seite</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>Not changed: no spell is loaded; select its row first.</source>
        <translation>Nicht geändert: Kein Zauber geladen; erst seine Zeile wählen.</translation>
    </message>
    <message>
        <source>Not added: the %1 box is empty.</source>
        <translation>Nicht hinzugefügt: Das Feld %1 ist leer.</translation>
    </message>
    <message>
        <source>Not stored: a &quot;|&quot; in the %1 would split the saved line.</source>
        <translation>Nicht gespeichert: Ein „|“ im Feld %1 teilte die Zeile.</translation>
    </message>
    <message>
        <source>Not stored: this Windows-1252 list cannot hold &quot;%1&quot; (U+%2).</source>
        <translation>Nicht gespeichert: „%1“ (U+%2) passt nicht in diese Windows-1252-Liste.</translation>
    </message>
    <message>
        <source>Not stored: a Spell Source starting with &quot;*&quot; would be saved as a comment.</source>
        <translation>Nicht gespeichert: Eine Quelle mit „*“ am Anfang wäre ein Kommentar.</translation>
    </message>
    <message>
        <source>Not stored: a Spell Source starting with &quot;%1&quot; would be read as a mark.</source>
        <translation>Nicht gespeichert: Eine Quelle mit „%1“ am Anfang wäre eine Markierung.</translation>
    </message>
    <message>
        <source>Not changed: only &quot;!&quot; or &quot;#&quot; in the Special Char marks a spell.</source>
        <translation>Nicht geändert: Nur „!“ oder „#“ als Sonderzeichen markieren einen Zauber.</translation>
    </message>
    <message>
        <source>Nothing to change: the boxes show the spell as it is stored.</source>
        <translation>Nichts zu ändern: Die Felder zeigen den gespeicherten Zauber.</translation>
    </message>
    <message>
        <source>Not added: level %1 already has this spell: %2</source>
        <translation>Nicht hinzugefügt: Stufe %1 hat diesen Zauber schon: %2</translation>
    </message>
</context>
<context>
    <name>CStatusIndicators</name>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
</context>
<context>
    <name>CUserGuideWindow</name>
    <message>
        <source>User Guide</source>
        <translation>Benutzerhandbuch</translation>
    </message>
    <message>
        <source>Find in the guide</source>
        <translation>Im Handbuch suchen</translation>
    </message>
    <message>
        <source>&amp;Find:</source>
        <translation>&amp;Suchen:</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Nicht gefunden</translation>
    </message>
</context>
<context>
    <name>CZellomirApp</name>
    <message>
        <source>Zellomir loads one spell source file at a time and was given &quot;%1&quot; as well, so it did not start.

Load each spell source file on its own.</source>
        <translation>Zellomir lädt eine Zauberquelldatei auf einmal und hat auch „%1“ erhalten, daher ist es nicht gestartet.

Laden Sie jede Zauberquelldatei für sich.</translation>
    </message>
    <message>
        <source>Zellomir opens one results document at a time and was given &quot;%1&quot; as well, so it did not start.

Open each document in a window of its own.</source>
        <translation>Zellomir öffnet ein Ergebnisdokument auf einmal und hat auch „%1“ erhalten, daher ist es nicht gestartet.

Öffnen Sie jedes Dokument in einem eigenen Fenster.</translation>
    </message>
</context>
<context>
    <name>CZellomirDoc</name>
    <message>
        <source>Randomly Generated Files (*.qvn) | *.qvn; ||</source>
        <translation>Zufällig erzeugte Dateien (*.qvn) | *.qvn; ||</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>Save changes to %1?</source>
        <translation>Änderungen an %1 speichern?</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Could not open %1: the file cannot be read.</source>
        <translation>%1 konnte nicht geöffnet werden: Die Datei ist nicht lesbar.</translation>
    </message>
    <message>
        <source>Could not open %1: %2</source>
        <translation>%1 konnte nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Could not save %1. The file on disk was left as it was.</source>
        <translation>%1 konnte nicht gespeichert werden. Die Datei auf dem Datenträger blieb unverändert.</translation>
    </message>
    <message>
        <source>OpenDocument Text (*.odt) | *.odt; | Web Page (*.html) | *.html; *.htm; | Markdown (*.md) | *.md; *.markdown; | Plain Text (*.txt) | *.txt; ||</source>
        <translation>OpenDocument-Text (*.odt) | *.odt; | Webseite (*.html) | *.html; *.htm; | Markdown (*.md) | *.md; *.markdown; | Nur Text (*.txt) | *.txt; ||</translation>
    </message>
    <message>
        <source>Export Results</source>
        <translation>Ergebnisse exportieren</translation>
    </message>
    <message>
        <source>Could not export %1: the name must end in .odt, .html, .htm, .md, .markdown or .txt.</source>
        <translation>%1 konnte nicht exportiert werden: Der Name muss auf .odt, .html, .htm, .md, .markdown oder .txt enden.</translation>
    </message>
    <message>
        <source>Could not export %1. The file on disk was left as it was.</source>
        <translation>%1 konnte nicht exportiert werden. Die Datei auf dem Datenträger blieb unverändert.</translation>
    </message>
    <message>
        <source>No other spell of level %1 is left to draw.</source>
        <translation>Für Stufe %1 ist kein anderer Zauber mehr übrig.</translation>
    </message>
    <message>
        <source>Drew another spell of level %1.</source>
        <translation>Ein anderer Zauber der Stufe %1 wurde gewürfelt.</translation>
    </message>
    <message>
        <source>Level %1 has nothing to draw with the current settings.</source>
        <translation>Für Stufe %1 gibt es mit den jetzigen Einstellungen nichts zu würfeln.</translation>
    </message>
    <message>
        <source>Drew level %1 again.</source>
        <translation>Stufe %1 wurde neu gewürfelt.</translation>
    </message>
    <message>
        <source>Generated with seed %1.</source>
        <translation>Mit Startwert %1 erzeugt.</translation>
    </message>
    <message>
        <source>New spell list</source>
        <translation>Neue Zauberliste</translation>
    </message>
    <message>
        <source>No spell lines in %1: 1 line ignored</source>
        <translation>Keine Zauberzeilen in %1: 1 Zeile übergangen</translation>
    </message>
    <message>
        <source>No spell lines in %1: %2 lines ignored</source>
        <translation>Keine Zauberzeilen in %1: %2 Zeilen übergangen</translation>
    </message>
    <message>
        <source>%1: %2, %3, %4</source>
        <translation>%1: %2, %3, %4</translation>
    </message>
    <message>
        <source>1 spell</source>
        <translation>1 Zauber</translation>
    </message>
    <message>
        <source>%1 spells</source>
        <translation>%1 Zauber</translation>
    </message>
    <message>
        <source>1 source</source>
        <translation>1 Quelle</translation>
    </message>
    <message>
        <source>%1 sources</source>
        <translation>%1 Quellen</translation>
    </message>
    <message>
        <source>1 type</source>
        <translation>1 Zauberart</translation>
    </message>
    <message>
        <source>%1 types</source>
        <translation>%1 Zauberarten</translation>
    </message>
    <message>
        <source>Nothing drawn: no level is switched on</source>
        <translation>Nichts gezogen: Keine Stufe ist eingeschaltet</translation>
    </message>
    <message>
        <source>Nothing drawn: the levels switched on ask for no spells</source>
        <translation>Nichts gezogen: Die eingeschalteten Stufen verlangen keine Zauber</translation>
    </message>
    <message>
        <source>Nothing drawn: no spell of the chosen sources and types</source>
        <translation>Nichts gezogen: Kein Zauber der gewählten Quellen und Arten</translation>
    </message>
    <message>
        <source>level %1 %2 = %3</source>
        <translation>Stufe %1 %2 = %3</translation>
    </message>
    <message>
        <source>Rolled: %1</source>
        <translation>Gewürfelt: %1</translation>
    </message>
    <message>
        <source>Exporting the results...</source>
        <translation>Die Ergebnisse werden exportiert...</translation>
    </message>
</context>
<context>
    <name>CZellomirView</name>
    <message>
        <source>Pictures not shown: %1 (too large for the memory kept for pictures, or damaged)</source>
        <translation>Nicht gezeigte Bilder: %1 (zu groß für den Speicher für Bilder oder beschädigt)</translation>
    </message>
    <message>
        <source>The text is taller than the view can show; Save and Print keep all of it</source>
        <translation>Der Text ist länger, als die Ansicht zeigen kann; Speichern und Drucken behalten ihn ganz</translation>
    </message>
    <message>
        <source>Reading the rest of the document; it can be changed once all of it is read</source>
        <translation>Der Rest des Dokuments wird gelesen; es kann geändert werden, sobald es ganz gelesen ist</translation>
    </message>
    <message>
        <source>Unformatted Text</source>
        <translation>Unformatierter Text</translation>
    </message>
    <message>
        <source>Rich Text Format</source>
        <translation>Rich Text Format (RTF)</translation>
    </message>
    <message>
        <source>Formatted Text (HTML)</source>
        <translation>Formatierter Text (HTML)</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Central Message Box</source>
        <translation>Zentrales Meldungsfeld</translation>
    </message>
    <message>
        <source>Putting in the rest of the report; it can be changed once all of it is in</source>
        <translation>Der Rest des Berichts wird eingefügt; er kann geändert werden, sobald er ganz eingefügt ist</translation>
    </message>
</context>
<context>
    <name>Commands</name>
    <message>
        <source>&amp;Import Spell List...</source>
        <translation>Zauberliste &amp;importieren...</translation>
    </message>
    <message>
        <source>Makes a spell list of CSV or JSON spell data
Import Spell List</source>
        <translation>Erstellt eine Zauberliste aus CSV- oder JSON-Zauberdaten
Zauberliste importieren</translation>
    </message>
    <message>
        <source>&amp;Export Results...</source>
        <translation>Ergebnisse e&amp;xportieren...</translation>
    </message>
    <message>
        <source>Writes the results as OpenDocument text, HTML, Markdown or plain text
Export Results</source>
        <translation>Schreibt die Ergebnisse als OpenDocument-Text, HTML, Markdown oder reinen Text
Ergebnisse exportieren</translation>
    </message>
    <message>
        <source>Recen&amp;t Spell Lists</source>
        <translation>Zule&amp;tzt verwendete Zauberlisten</translation>
    </message>
    <message>
        <source>Loads a recently used spell list</source>
        <translation>Lädt eine zuletzt verwendete Zauberliste</translation>
    </message>
    <message>
        <source>Load this spell list</source>
        <translation>Diese Zauberliste laden</translation>
    </message>
    <message>
        <source>Select # of Spells/&amp;Level to Generate</source>
        <translation>&amp;Anzahl der Zauber je Stufe wählen</translation>
    </message>
    <message>
        <source>Select the number of spells per level to generate.
Levels</source>
        <translation>Die Anzahl der zu erzeugenden Zauber je Stufe wählen.
Stufen</translation>
    </message>
    <message>
        <source>&amp;How to Use the Quorvane</source>
        <translation>&amp;Bedienung von Quorvane</translation>
    </message>
    <message>
        <source>How to use the Quorvane</source>
        <translation>So wird Quorvane bedient</translation>
    </message>
    <message>
        <source>Select Spell &amp;Sources and Types</source>
        <translation>Zauber&amp;quellen und -arten wählen</translation>
    </message>
    <message>
        <source>Select the spell sources (books) and spell types that you wish to generate
Sources</source>
        <translation>Die Zauberquellen (Bücher) und Zauberarten wählen, aus denen erzeugt werden soll
Quellen</translation>
    </message>
    <message>
        <source>Spell List &amp;Editor...</source>
        <translation>Zauberlisten-&amp;Editor...</translation>
    </message>
    <message>
        <source>Open the Spell List Editor to add, change and remove spells
Edit Spells</source>
        <translation>Den Zauberlisten-Editor öffnen, um Zauber hinzuzufügen, zu ändern und zu entfernen
Zauber bearbeiten</translation>
    </message>
    <message>
        <source>New So&amp;urce File	Ctrl+K</source>
        <translation>Neue &amp;Quelldatei	Ctrl+K</translation>
    </message>
    <message>
        <source>Creates a New Quorvane Spell Source file
New Source</source>
        <translation>Legt eine neue Quorvane-Zauberquelldatei an
Neue Quelle</translation>
    </message>
    <message>
        <source>&amp;Generate!</source>
        <translation>&amp;Erzeugen!</translation>
    </message>
    <message>
        <source>Generate!
Generate!</source>
        <translation>Erzeugen!
Erzeugen!</translation>
    </message>
    <message>
        <source>Save Source &amp;File	Ctrl+M</source>
        <translation>Quelldatei &amp;speichern	Ctrl+M</translation>
    </message>
    <message>
        <source>Saves a Quorvane Source File
Save Source</source>
        <translation>Speichert eine Quorvane-Quelldatei
Quelle speichern</translation>
    </message>
    <message>
        <source>&amp;Load Source File	Ctrl+L</source>
        <translation>Quelldatei &amp;laden	Ctrl+L</translation>
    </message>
    <message>
        <source>Loads a Quorvane Spell Source file
Load Source</source>
        <translation>Lädt eine Quorvane-Zauberquelldatei
Quelle laden</translation>
    </message>
    <message>
        <source>&amp;New Document	Ctrl+N</source>
        <translation>&amp;Neues Dokument	Ctrl+N</translation>
    </message>
    <message>
        <source>Create a new document
New</source>
        <translation>Ein neues Dokument anlegen
Neu</translation>
    </message>
    <message>
        <source>&amp;Open Document...	Ctrl+O</source>
        <translation>Dokument ö&amp;ffnen...	Ctrl+O</translation>
    </message>
    <message>
        <source>Open an existing document
Open</source>
        <translation>Ein vorhandenes Dokument öffnen
Öffnen</translation>
    </message>
    <message>
        <source>Close the active document
Close</source>
        <translation>Das aktive Dokument schließen
Schließen</translation>
    </message>
    <message>
        <source>&amp;Save Document	Ctrl+S</source>
        <translation>Dokument s&amp;peichern	Ctrl+S</translation>
    </message>
    <message>
        <source>Save the active document
Save</source>
        <translation>Das aktive Dokument speichern
Speichern</translation>
    </message>
    <message>
        <source>Save Document &amp;As...</source>
        <translation>Dokument speichern &amp;unter...</translation>
    </message>
    <message>
        <source>Save the active document with a new name
Save As</source>
        <translation>Das aktive Dokument unter neuem Namen speichern
Speichern unter</translation>
    </message>
    <message>
        <source>Change the printing options
Page Setup</source>
        <translation>Die Druckoptionen ändern
Seite einrichten</translation>
    </message>
    <message>
        <source>P&amp;rint Setup...</source>
        <translation>Drucker&amp;einrichtung...</translation>
    </message>
    <message>
        <source>Change the printer and printing options
Print Setup</source>
        <translation>Den Drucker und die Druckoptionen ändern
Druckereinrichtung</translation>
    </message>
    <message>
        <source>&amp;Print...	Ctrl+P</source>
        <translation>&amp;Drucken...	Ctrl+P</translation>
    </message>
    <message>
        <source>Print the active document
Print</source>
        <translation>Das aktive Dokument drucken
Drucken</translation>
    </message>
    <message>
        <source>Print Pre&amp;view</source>
        <translation>Seiten&amp;ansicht</translation>
    </message>
    <message>
        <source>Display full pages
Print Preview</source>
        <translation>Ganze Seiten anzeigen
Seitenansicht</translation>
    </message>
    <message>
        <source>Recent File</source>
        <translation>Zuletzt geöffnete Datei</translation>
    </message>
    <message>
        <source>Open this document</source>
        <translation>Dieses Dokument öffnen</translation>
    </message>
    <message>
        <source>Erase the selection
Erase</source>
        <translation>Die Auswahl löschen
Löschen</translation>
    </message>
    <message>
        <source>Erase everything
Erase All</source>
        <translation>Alles löschen
Alles löschen</translation>
    </message>
    <message>
        <source>&amp;Copy	Ctrl+C</source>
        <translation>&amp;Kopieren	Ctrl+C</translation>
    </message>
    <message>
        <source>Copy the selection and put it on the Clipboard
Copy</source>
        <translation>Die Auswahl in die Zwischenablage kopieren
Kopieren</translation>
    </message>
    <message>
        <source>Cu&amp;t	Ctrl+X</source>
        <translation>&amp;Ausschneiden	Ctrl+X</translation>
    </message>
    <message>
        <source>Cut the selection and put it on the Clipboard
Cut</source>
        <translation>Die Auswahl ausschneiden und in die Zwischenablage legen
Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Find...	Ctrl+F</source>
        <translation>&amp;Suchen...	Ctrl+F</translation>
    </message>
    <message>
        <source>Find the specified text
Find</source>
        <translation>Den angegebenen Text suchen
Suchen</translation>
    </message>
    <message>
        <source>&amp;Paste	Ctrl+V</source>
        <translation>&amp;Einfügen	Ctrl+V</translation>
    </message>
    <message>
        <source>Insert Clipboard contents
Paste</source>
        <translation>Den Inhalt der Zwischenablage einfügen
Einfügen</translation>
    </message>
    <message>
        <source>Insert Clipboard contents and a link to its source
Paste Link</source>
        <translation>Den Inhalt der Zwischenablage mit einer Verknüpfung zu seiner Quelle einfügen
Verknüpfung einfügen</translation>
    </message>
    <message>
        <source>Paste &amp;Special...</source>
        <translation>&amp;Inhalte einfügen...</translation>
    </message>
    <message>
        <source>Insert Clipboard contents with options
Paste Special</source>
        <translation>Den Inhalt der Zwischenablage mit Optionen einfügen
Inhalte einfügen</translation>
    </message>
    <message>
        <source>F&amp;ind Next	F3</source>
        <translation>&amp;Weitersuchen	F3</translation>
    </message>
    <message>
        <source>Repeat the last action
Repeat</source>
        <translation>Die letzte Aktion wiederholen
Wiederholen</translation>
    </message>
    <message>
        <source>R&amp;eplace	Ctrl+H</source>
        <translation>Erse&amp;tzen	Ctrl+H</translation>
    </message>
    <message>
        <source>Replace specific text with different text
Replace</source>
        <translation>Bestimmten Text durch anderen Text ersetzen
Ersetzen</translation>
    </message>
    <message>
        <source>Select A&amp;ll	Ctrl+A</source>
        <translation>A&amp;lles auswählen	Ctrl+A</translation>
    </message>
    <message>
        <source>Select the entire document
Select All</source>
        <translation>Das ganze Dokument auswählen
Alles auswählen</translation>
    </message>
    <message>
        <source>&amp;Undo	Ctrl+Z</source>
        <translation>&amp;Rückgängig	Ctrl+Z</translation>
    </message>
    <message>
        <source>Undo the last action
Undo</source>
        <translation>Die letzte Aktion rückgängig machen
Rückgängig</translation>
    </message>
    <message>
        <source>Redo the previously undone action
Redo</source>
        <translation>Die zuletzt rückgängig gemachte Aktion wiederholen
Wiederherstellen</translation>
    </message>
    <message>
        <source>Split the active window into panes
Split</source>
        <translation>Das aktive Fenster in Bereiche teilen
Teilen</translation>
    </message>
    <message>
        <source>&amp;About Zellomir...</source>
        <translation>&amp;Über Zellomir...</translation>
    </message>
    <message>
        <source>Display program information, version number and copyright
About</source>
        <translation>Programminformationen, Versionsnummer und Copyright anzeigen
Über</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Quit the application; prompts to save documents
Exit</source>
        <translation>Das Programm beenden; fragt, ob Dokumente gespeichert werden sollen
Beenden</translation>
    </message>
    <message>
        <source>Switch to the next window pane
Next Pane</source>
        <translation>Zum nächsten Fensterbereich wechseln
Nächster Bereich</translation>
    </message>
    <message>
        <source>Switch back to the previous window pane
Previous Pane</source>
        <translation>Zum vorigen Fensterbereich zurückwechseln
Voriger Bereich</translation>
    </message>
    <message>
        <source>Insert new embedded object
New Object</source>
        <translation>Ein neues eingebettetes Objekt einfügen
Neues Objekt</translation>
    </message>
    <message>
        <source>Edit linked objects
Edit Links</source>
        <translation>Verknüpfte Objekte bearbeiten
Verknüpfungen bearbeiten</translation>
    </message>
    <message>
        <source>Convert object to different type
Convert Object</source>
        <translation>Das Objekt in einen anderen Typ umwandeln
Objekt umwandeln</translation>
    </message>
    <message>
        <source>Activate embedded or linked object</source>
        <translation>Eingebettetes oder verknüpftes Objekt aktivieren</translation>
    </message>
    <message>
        <source>CAP</source>
        <translation>UF</translation>
    </message>
    <message>
        <source>NUM</source>
        <translation>NUM</translation>
    </message>
    <message>
        <source>SCRL</source>
        <translation>RF</translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation>&amp;Symbolleiste</translation>
    </message>
    <message>
        <source>Show or hide the toolbar
Toggle ToolBar</source>
        <translation>Die Symbolleiste ein- oder ausblenden
Symbolleiste ein/aus</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>Status&amp;leiste</translation>
    </message>
    <message>
        <source>Show or hide the status bar
Toggle StatusBar</source>
        <translation>Die Statusleiste ein- oder ausblenden
Statusleiste ein/aus</translation>
    </message>
    <message>
        <source>Change the window size</source>
        <translation>Die Fenstergröße ändern</translation>
    </message>
    <message>
        <source>Change the window position</source>
        <translation>Die Fensterposition ändern</translation>
    </message>
    <message>
        <source>Reduce the window to an icon</source>
        <translation>Das Fenster zum Symbol verkleinern</translation>
    </message>
    <message>
        <source>Enlarge the window to full size</source>
        <translation>Das Fenster auf volle Größe vergrößern</translation>
    </message>
    <message>
        <source>Switch to the next document window</source>
        <translation>Zum nächsten Dokumentfenster wechseln</translation>
    </message>
    <message>
        <source>Switch to the previous document window</source>
        <translation>Zum vorigen Dokumentfenster wechseln</translation>
    </message>
    <message>
        <source>Close the active window and prompts to save the documents</source>
        <translation>Das aktive Fenster schließen; fragt, ob die Dokumente gespeichert werden sollen</translation>
    </message>
    <message>
        <source>Restore the window to normal size</source>
        <translation>Das Fenster auf normale Größe zurücksetzen</translation>
    </message>
    <message>
        <source>Activate Task List</source>
        <translation>Die Taskliste aktivieren</translation>
    </message>
    <message>
        <source>Close print preview mode
Cancel Preview</source>
        <translation>Die Seitenansicht schließen
Seitenansicht abbrechen</translation>
    </message>
    <message>
        <source>Re-roll Le&amp;vel %1</source>
        <translation>Stu&amp;fe %1 neu würfeln</translation>
    </message>
    <message>
        <source>Re-roll T&amp;his Spell</source>
        <translation>Diesen Zauber &amp;neu würfeln</translation>
    </message>
    <message>
        <source>Draw another spell of the same level in place of this one
Re-roll This Spell</source>
        <translation>Statt dieses Zaubers einen anderen derselben Stufe würfeln
Zauber neu würfeln</translation>
    </message>
    <message>
        <source>Re-roll Le&amp;vel</source>
        <translation>Stu&amp;fe neu würfeln</translation>
    </message>
    <message>
        <source>Draw the spells of this level again
Re-roll Level</source>
        <translation>Die Zauber dieser Stufe neu würfeln
Stufe neu würfeln</translation>
    </message>
    <message>
        <source>Generate with See&amp;d...</source>
        <translation>Mit &amp;Startwert erzeugen...</translation>
    </message>
    <message>
        <source>Generate from a seed of your choice, so that the same seed gives the same draw again
Generate with Seed</source>
        <translation>Mit einem Startwert Ihrer Wahl erzeugen, sodass derselbe Startwert dieselbe Auswahl wieder ergibt
Mit Startwert erzeugen</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Symbolleiste</translation>
    </message>
    <message>
        <source>One Spell per &amp;Name</source>
        <translation>Ein Zauber je &amp;Name</translation>
    </message>
    <message>
        <source>Never draw two spells of the same name for one level, as lists with a line per class would
One Spell per Name</source>
        <translation>Nie zwei Zauber desselben Namens für eine Stufe ziehen, wie es Listen mit einer Zeile je Klasse täten
Ein Zauber je Name</translation>
    </message>
    <message>
        <source>&amp;User Guide</source>
        <translation>Benutzer&amp;handbuch</translation>
    </message>
    <message>
        <source>Shows the user guide, with its pictures, in a window of its own
User Guide</source>
        <translation>Zeigt das Benutzerhandbuch mit seinen Bildern in einem eigenen Fenster
Benutzerhandbuch</translation>
    </message>
    <message>
        <source>Save Setup &amp;As...</source>
        <translation>Voreinstellung speichern &amp;unter...</translation>
    </message>
    <message>
        <source>Save the levels, counts, sources, types and One Spell per Name under a name
Save Setup</source>
        <translation>Stufen, Anzahlen, Quellen, Zauberarten und Ein Zauber je Name unter einem Namen speichern
Voreinstellung speichern</translation>
    </message>
    <message>
        <source>Set&amp;ups</source>
        <translation>&amp;Voreinstellungen</translation>
    </message>
    <message>
        <source>Apply a saved setup to the current list</source>
        <translation>Eine gespeicherte Voreinstellung auf die aktuelle Liste anwenden</translation>
    </message>
    <message>
        <source>&amp;Manage Setups...</source>
        <translation>Voreinstellungen ver&amp;walten...</translation>
    </message>
    <message>
        <source>Rename or delete saved setups, or open their folder
Manage Setups</source>
        <translation>Gespeicherte Voreinstellungen umbenennen oder löschen oder ihren Ordner öffnen
Voreinstellungen verwalten</translation>
    </message>
    <message>
        <source>Use the last setup &amp;with this list</source>
        <translation>&amp;Letzte Voreinstellung dieser Liste verwenden</translation>
    </message>
    <message>
        <source>Loading a list applies the setup last applied or saved with it</source>
        <translation>Das Laden einer Liste wendet die zuletzt mit ihr angewendete oder gespeicherte Voreinstellung an</translation>
    </message>
</context>
<context>
    <name>HowToUse</name>
    <message>
        <source>Quorvane Help</source>
        <translation>Quorvane-Hilfe</translation>
    </message>
    <message>
        <source>Description of the various options on the Quorvane:

</source>
        <translation>Beschreibung der einzelnen Möglichkeiten von Quorvane:

</translation>
    </message>
    <message>
        <source>Spell Levels and Number of Spells to Generate:
</source>
        <translation>Zauberstufen und Anzahl der zu erzeugenden Zauber:
</translation>
    </message>
    <message>
        <source>  Use the arrows next to each level&apos;s input box (or use the input box) to select the number of </source>
        <translation>  Wählen Sie mit den Pfeilen neben dem Eingabefeld jeder Stufe (oder im Eingabefeld selbst) die Anzahl der </translation>
    </message>
    <message>
        <source>spells to generate.  Make sure the &quot;level&quot; button is pressed to generate spells of that level. </source>
        <translation>zu erzeugenden Zauber.  Die Schaltfläche der Stufe muss gedrückt sein, damit Zauber dieser Stufe erzeugt werden. </translation>
    </message>
    <message>
        <source>Default is off.

</source>
        <translation>Anfangs ist sie aus.

</translation>
    </message>
    <message>
        <source>Type and Source menus:
</source>
        <translation>Listen der Arten und Quellen:
</translation>
    </message>
    <message>
        <source>  These areas are for determining which sources (book) and type of spells (Magic-user, clerical, </source>
        <translation>  Hier legen Sie fest, aus welchen Quellen (Büchern) und Zauberarten (Magier, Kleriker, </translation>
    </message>
    <message>
        <source>Wild Magic, etc.) you want to generate from.

</source>
        <translation>Wilde Magie usw.) erzeugt werden soll.

</translation>
    </message>
    <message>
        <source>Central Message Box:
</source>
        <translation>Zentrales Meldungsfeld:
</translation>
    </message>
    <message>
        <source>  This box is the results box for everything you do in the program.  It will display the spells </source>
        <translation>  In diesem Feld erscheinen die Ergebnisse von allem, was Sie im Programm tun.  Es zeigt die Zauber </translation>
    </message>
    <message>
        <source>in a simple format.  If your QVL source file has page numbers, it will display page numbers, too.

</source>
        <translation>in einfacher Form.  Enthält Ihre QVL-Quelldatei Seitenzahlen, zeigt es auch diese an.

</translation>
    </message>
    <message>
        <source>Generate Button:
</source>
        <translation>Schaltfläche Erzeugen:
</translation>
    </message>
    <message>
        <source>  This should be obvious, but if not... it generates the random spells.

</source>
        <translation>  Eigentlich klar, aber falls nicht ... sie erzeugt die zufälligen Zauber.

</translation>
    </message>
    <message>
        <source>Note: You can use this program for any level based spell system (up to 10 levels.)</source>
        <translation>Hinweis: Sie können das Programm für jedes stufenbasierte Zaubersystem verwenden (bis zu 10 Stufen).</translation>
    </message>
</context>
<context>
    <name>Importing</name>
    <message>
        <source>... and %1 more.</source>
        <translation>... und %1 weitere.</translation>
    </message>
    <message>
        <source>Import a Spell List</source>
        <translation>Eine Zauberliste importieren</translation>
    </message>
    <message>
        <source>Spell Data (*.csv *.tsv *.json) | *.csv; *.tsv; *.json; | All Files (*) | *; ||</source>
        <translation>Zauberdaten (*.csv *.tsv *.json) | *.csv; *.tsv; *.json; | Alle Dateien (*) | *; ||</translation>
    </message>
    <message>
        <source>There was an error importing file: </source>
        <translation>Fehler beim Importieren der Datei: </translation>
    </message>
    <message>
        <source>a quoted field that begins in row %1 is never closed</source>
        <translation>ein Feld in Anführungszeichen, das in Zeile %1 beginnt, wird nie geschlossen</translation>
    </message>
    <message>
        <source>no header row naming the columns</source>
        <translation>keine Kopfzeile, die die Spalten benennt</translation>
    </message>
    <message>
        <source>no &quot;%1&quot; column in the header row</source>
        <translation>keine Spalte „%1“ in der Kopfzeile</translation>
    </message>
    <message>
        <source>row %1</source>
        <translation>Zeile %1</translation>
    </message>
    <message>
        <source>a &quot;|&quot; in the name</source>
        <translation>ein „|“ im Namen</translation>
    </message>
    <message>
        <source>a line break in the name</source>
        <translation>ein Zeilenumbruch im Namen</translation>
    </message>
    <message>
        <source>a NUL byte in the name</source>
        <translation>ein NUL-Byte im Namen</translation>
    </message>
    <message>
        <source>a &quot;|&quot; in the source</source>
        <translation>ein „|“ in der Quelle</translation>
    </message>
    <message>
        <source>a line break in the source</source>
        <translation>ein Zeilenumbruch in der Quelle</translation>
    </message>
    <message>
        <source>a NUL byte in the source</source>
        <translation>ein NUL-Byte in der Quelle</translation>
    </message>
    <message>
        <source>a &quot;|&quot; in the page</source>
        <translation>ein „|“ in der Seitenangabe</translation>
    </message>
    <message>
        <source>a line break in the page</source>
        <translation>ein Zeilenumbruch in der Seitenangabe</translation>
    </message>
    <message>
        <source>a NUL byte in the page</source>
        <translation>ein NUL-Byte in der Seitenangabe</translation>
    </message>
    <message>
        <source>a &quot;|&quot; in the class</source>
        <translation>ein „|“ in der Klasse</translation>
    </message>
    <message>
        <source>a line break in the class</source>
        <translation>ein Zeilenumbruch in der Klasse</translation>
    </message>
    <message>
        <source>a NUL byte in the class</source>
        <translation>ein NUL-Byte in der Klasse</translation>
    </message>
    <message>
        <source>level &quot;%1&quot; is not a number</source>
        <translation>Stufe „%1“ ist keine Zahl</translation>
    </message>
    <message>
        <source>no level</source>
        <translation>keine Stufe</translation>
    </message>
    <message>
        <source>level 0 (a cantrip) is outside 1 to 10; cantrips are not renumbered</source>
        <translation>Stufe 0 (ein Zaubertrick) liegt nicht zwischen 1 und 10; Zaubertricks werden nicht umnummeriert</translation>
    </message>
    <message>
        <source>level %1 is outside 1 to 10</source>
        <translation>Stufe %1 liegt nicht zwischen 1 und 10</translation>
    </message>
    <message>
        <source>no name</source>
        <translation>kein Name</translation>
    </message>
    <message>
        <source>the source begins with &quot;*&quot;, which would make the line a comment</source>
        <translation>die Quelle beginnt mit „*“, was die Zeile zum Kommentar machen würde</translation>
    </message>
    <message>
        <source>the source begins with &quot;%1&quot;, which would read as a mark</source>
        <translation>die Quelle beginnt mit „%1“, was als Markierung gelesen würde</translation>
    </message>
    <message>
        <source>index %1</source>
        <translation>Index %1</translation>
    </message>
    <message>
        <source>not an object</source>
        <translation>kein Objekt</translation>
    </message>
    <message>
        <source>no array of spells: expected an array, or an object with one under &quot;results&quot;</source>
        <translation>keine Zauberliste: erwartet wird ein Array oder ein Objekt mit einem Array unter „results“</translation>
    </message>
    <message>
        <source>no rows below the header row</source>
        <translation>keine Zeilen unter der Kopfzeile</translation>
    </message>
    <message>
        <source>Nothing was imported; the list is as it was.</source>
        <translation>Nichts wurde importiert; die Liste ist unverändert.</translation>
    </message>
    <message>
        <source>the array of spells is empty</source>
        <translation>das Array der Zauber ist leer</translation>
    </message>
    <message>
        <source>the file is in %1, not UTF-8: save it as UTF-8 to import it</source>
        <translation>die Datei ist in %1, nicht in UTF-8: speichern Sie sie als UTF-8, um sie zu importieren</translation>
    </message>
    <message>
        <source>the field &quot;%1&quot; is longer than %2 bytes</source>
        <translation>das Feld „%1“ ist länger als %2 Bytes</translation>
    </message>
    <message>
        <source>its lines would come to more than %1 bytes</source>
        <translation>seine Zeilen ergäben mehr als %1 Bytes</translation>
    </message>
    <message>
        <source>a number or word longer than %1 bytes</source>
        <translation>eine Zahl oder ein Wort länger als %1 Bytes</translation>
    </message>
    <message>
        <source>Importing spell data...</source>
        <translation>Zauberdaten werden importiert...</translation>
    </message>
    <message>
        <source>There was not enough memory to import file: </source>
        <translation>Nicht genug Speicher zum Importieren der Datei: </translation>
    </message>
    <message numerus="yes">
        <source>%n of %1 rows were left out, because a spell source file cannot hold them:</source>
        <translation>
            <numerusform>%n von %1 Zeilen wurde ausgelassen, weil eine Zauberquelldatei sie nicht aufnehmen kann:</numerusform>
            <numerusform>%n von %1 Zeilen wurden ausgelassen, weil eine Zauberquelldatei sie nicht aufnehmen kann:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Menus</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Generator Options</source>
        <translation>&amp;Generator-Optionen</translation>
    </message>
    <message>
        <source>&amp;Spell Editor</source>
        <translation>&amp;Zauber-Editor</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;New	Ctrl+N</source>
        <translation>&amp;Neu	Ctrl+N</translation>
    </message>
    <message>
        <source>&amp;Open...	Ctrl+O</source>
        <translation>Ö&amp;ffnen...	Ctrl+O</translation>
    </message>
    <message>
        <source>&amp;Save	Ctrl+S</source>
        <translation>&amp;Speichern	Ctrl+S</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>&amp;Print...	Ctrl+P</source>
        <translation>&amp;Drucken...	Ctrl+P</translation>
    </message>
    <message>
        <source>Print Pre&amp;view</source>
        <translation>Seiten&amp;ansicht</translation>
    </message>
    <message>
        <source>P&amp;rint Setup...</source>
        <translation>Drucker&amp;einrichtung...</translation>
    </message>
    <message>
        <source>Recent File</source>
        <translation>Zuletzt geöffnete Datei</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
</context>
<context>
    <name>QtServices</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>Setups</name>
    <message>
        <source>Setup file %1 is not JSON text: %2</source>
        <translation>Die Einstellungsdatei %1 ist kein JSON-Text: %2</translation>
    </message>
    <message>
        <source>Setup file %1 must hold one JSON object with %2.</source>
        <translation>Die Einstellungsdatei %1 muss ein JSON-Objekt mit %2 enthalten.</translation>
    </message>
    <message>
        <source>Setup file %1: %2 is not a field of a setup.</source>
        <translation>Einstellungsdatei %1: %2 ist kein Feld einer Einstellung.</translation>
    </message>
    <message>
        <source>Setup file %1: %2 must be a list of levels.</source>
        <translation>Einstellungsdatei %1: %2 muss eine Liste von Stufen sein.</translation>
    </message>
    <message>
        <source>Setup file %1: %2 must be an object with &quot;level&quot; and &quot;count&quot;.</source>
        <translation>Einstellungsdatei %1: %2 muss ein Objekt mit &quot;level&quot; und &quot;count&quot; sein.</translation>
    </message>
    <message>
        <source>Setup file %1: %2 must be a level from 1 to 10.</source>
        <translation>Einstellungsdatei %1: %2 muss eine Stufe von 1 bis 10 sein.</translation>
    </message>
    <message>
        <source>Setup file %1: %2 names a level that is listed before.</source>
        <translation>Einstellungsdatei %1: %2 nennt eine Stufe, die schon vorher steht.</translation>
    </message>
    <message>
        <source>Setup file %1: %2 must be a whole number or dice such as 1d4+1 (N from 1 to 100, M from 2 to 1000, K from 0 to 1000).</source>
        <translation>Einstellungsdatei %1: %2 muss eine ganze Zahl oder ein Würfelausdruck wie 1d4+1 sein (N von 1 bis 100, M von 2 bis 1000, K von 0 bis 1000).</translation>
    </message>
    <message>
        <source>Setup file %1: %2 must be a list of names.</source>
        <translation>Einstellungsdatei %1: %2 muss eine Liste von Namen sein.</translation>
    </message>
    <message>
        <source>Setup file %1: %2 must be true or false.</source>
        <translation>Einstellungsdatei %1: %2 muss true oder false sein.</translation>
    </message>
    <message>
        <source>Setup file %1: %2 is missing.</source>
        <translation>Einstellungsdatei %1: %2 fehlt.</translation>
    </message>
    <message>
        <source>Setup file %1 cannot be read: %2</source>
        <translation>Die Einstellungsdatei %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Setup file %1 is larger than %2 bytes.</source>
        <translation>Die Einstellungsdatei %1 ist größer als %2 Byte.</translation>
    </message>
</context>
<context>
    <name>SourceFiles</name>
    <message>
        <source>Spell Source Files (*.qvl) | *.qvl; ||</source>
        <translation>Zauberquelldateien (*.qvl) | *.qvl; ||</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Your Source file has changed.  Save the changes?</source>
        <translation>Ihre Quelldatei wurde geändert.  Die Änderungen speichern?</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>You now have a clear spell list, ready to make your own.</source>
        <translation>Sie haben jetzt eine leere Zauberliste, bereit für Ihre eigene.</translation>
    </message>
    <message>
        <source>Spell List Created</source>
        <translation>Zauberliste angelegt</translation>
    </message>
    <message>
        <source>Choose a Quorvane Data Source File</source>
        <translation>Eine Quorvane-Datenquelldatei wählen</translation>
    </message>
    <message>
        <source>There was an error opening file: </source>
        <translation>Fehler beim Öffnen der Datei: </translation>
    </message>
    <message>
        <source>Choose a Quorvane Data Source File to Save to</source>
        <translation>Die Quorvane-Datenquelldatei wählen, in die gespeichert wird</translation>
    </message>
    <message>
        <source>There was an error saving file: </source>
        <translation>Fehler beim Speichern der Datei: </translation>
    </message>
    <message>
        <source>Loading the spell list...</source>
        <translation>Die Zauberliste wird geladen...</translation>
    </message>
    <message>
        <source>There was not enough memory to load file: </source>
        <translation>Nicht genug Speicher zum Laden der Datei: </translation>
    </message>
    <message>
        <source>The spell list is as it was.</source>
        <translation>Die Zauberliste ist unverändert.</translation>
    </message>
</context>
</TS>
