<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutBox</name>
    <message>
        <source>%1 %2

Licence: GNU General Public License, version 3 or later (GPL-3.0-or-later). This program comes with no warranty.
Source: %3
Web page: %4

Runs with Qt %5, Crypto++ %6 and pugixml %7.</source>
        <translation>%1 %2

Lizenz: GNU General Public License, Version 3 oder später (GPL-3.0-or-later). Dieses Programm wird ohne jede Gewährleistung angeboten.
Quelltext: %3
Webseite: %4

Läuft mit Qt %5, Crypto++ %6 und pugixml %7.</translation>
    </message>
    <message>
        <source>Web page</source>
        <translation>Webseite</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>ArticleHistoryDialog</name>
    <message>
        <source>Article History - %1</source>
        <translation>Artikelverlauf - %1</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>First line</source>
        <translation>Erste Zeile</translation>
    </message>
    <message>
        <source>Article History - Deleted Articles</source>
        <translation>Artikelverlauf - Gelöschte Artikel</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Last kept</source>
        <translation>Zuletzt aufbewahrt</translation>
    </message>
    <message>
        <source>Versions</source>
        <translation>Versionen</translation>
    </message>
    <message>
        <source>Deleted articles</source>
        <translation>Gelöschte Artikel</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Replace the text of “%1” with the version of %2?</source>
        <translation>Den Text von „%1“ durch die Version vom %2 ersetzen?</translation>
    </message>
</context>
<context>
    <name>BodyInsertions</name>
    <message>
        <source>Pictures (*.png *.jpg *.jpeg *.gif *.bmp *.webp *.svg);;All files (*)</source>
        <translation>Bilder (*.png *.jpg *.jpeg *.gif *.bmp *.webp *.svg);;Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>BodyPrinter</name>
    <message>
        <source>No printer is available. Choose a printer, or print to a PDF file.</source>
        <translation>Kein Drucker verfügbar. Wählen Sie einen Drucker oder drucken Sie in eine PDF-Datei.</translation>
    </message>
    <message>
        <source>The printer could not be opened. Nothing was printed.</source>
        <translation>Der Drucker konnte nicht geöffnet werden. Es wurde nichts gedruckt.</translation>
    </message>
</context>
<context>
    <name>BodyReplaceDialog</name>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Ergebnis</translation>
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
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Replaced; no more matches.</source>
        <translation>Ersetzt; keine weiteren Treffer.</translation>
    </message>
    <message>
        <source>Not found.</source>
        <translation>Nicht gefunden.</translation>
    </message>
    <message>
        <source>Replaced.</source>
        <translation>Ersetzt.</translation>
    </message>
    <message>
        <source>%1 replaced.</source>
        <translation>%1 ersetzt.</translation>
    </message>
</context>
<context>
    <name>CodePageTitle</name>
    <message>
        <source>This notebook keeps its titles in the code page %1, which cannot hold the character “%2” of this title, so the program it came from can read it.
Save the title with “?” in place of each such character?</source>
        <translation>Dieses Notizbuch speichert seine Titel in der Codepage %1, damit das Programm, aus dem es stammt, sie lesen kann; sie kann das Zeichen „%2“ dieses Titels nicht aufnehmen.
Den Titel mit „?“ anstelle jedes solchen Zeichens speichern?</translation>
    </message>
</context>
<context>
    <name>ContextMenus</name>
    <message>
        <source>New Article</source>
        <translation>Neuer Artikel</translation>
    </message>
    <message>
        <source>Save Article</source>
        <translation>Artikel speichern</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copy All</source>
        <translation>Alles kopieren</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alles auswählen</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Select One Line</source>
        <translation>Eine Zeile auswählen</translation>
    </message>
    <message>
        <source>Change Text Color</source>
        <translation>Textfarbe ändern</translation>
    </message>
    <message>
        <source>Change Text Font</source>
        <translation>Schriftart ändern</translation>
    </message>
    <message>
        <source>Copy as Secret</source>
        <translation>Als Geheimnis kopieren</translation>
    </message>
    <message>
        <source>New File</source>
        <translation>Neue Datei</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Delete Selected Article</source>
        <translation>Ausgewählten Artikel löschen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>RICH_EDIT</source>
        <translation>TEXTBEARBEITUNG</translation>
    </message>
    <message>
        <source>INDEX</source>
        <translation>INDEX</translation>
    </message>
</context>
<context>
    <name>DamagedArticle</name>
    <message>
        <source>article %1: %2</source>
        <translation>Artikel %1: %2</translation>
    </message>
    <message>
        <source>article %1 (&quot;%2&quot;): %3</source>
        <translation>Artikel %1 („%2“): %3</translation>
    </message>
    <message>
        <source>Some articles of the notebook &quot;%1&quot; are damaged and are not shown. They are kept in the file as they are.</source>
        <translation>Einige Artikel des Notizbuchs „%1“ sind beschädigt und werden nicht angezeigt. Sie bleiben unverändert in der Datei erhalten.</translation>
    </message>
    <message>
        <source>... and %1 more.</source>
        <translation>… und %1 weitere.</translation>
    </message>
</context>
<context>
    <name>DamagedNotebookHelp</name>
    <message>
        <source>Checking the notebook…</source>
        <translation>Das Notizbuch wird geprüft…</translation>
    </message>
    <message>
        <source>The notebook &quot;%1&quot; does not open. %2</source>
        <translation>Das Notizbuch „%1“ lässt sich nicht öffnen. %2</translation>
    </message>
    <message>
        <source>No article survived for salvage.</source>
        <translation>Kein Artikel ist zum Retten erhalten geblieben.</translation>
    </message>
    <message>
        <source>Salvage the articles into a new notebook?</source>
        <translation>Die Artikel in ein neues Notizbuch retten?</translation>
    </message>
    <message>
        <source>Salvaging…</source>
        <translation>Rettung läuft…</translation>
    </message>
    <message>
        <source>%1 articles were salvaged into &quot;%2&quot;; %3 could not be recovered.</source>
        <translation>%1 Artikel wurden in „%2“ gerettet; %3 konnten nicht wiederhergestellt werden.</translation>
    </message>
    <message>
        <source>Salvage into a new notebook</source>
        <translation>In ein neues Notizbuch retten</translation>
    </message>
</context>
<context>
    <name>DeletedArticleUndo</name>
    <message>
        <source>Deleted “%1”. Undo: TOOLS &gt; Article History.</source>
        <translation>„%1“ gelöscht. Rückgängig: EXTRAS &gt; Artikelverlauf.</translation>
    </message>
</context>
<context>
    <name>DesktopAddressOpener</name>
    <message>
        <source>No program could open this address:</source>
        <translation>Kein Programm konnte diese Adresse öffnen:</translation>
    </message>
</context>
<context>
    <name>ExchangeWindowCommands</name>
    <message>
        <source>Open a notebook first.</source>
        <translation>Öffnen Sie zuerst ein Notizbuch.</translation>
    </message>
    <message>
        <source>Export to</source>
        <translation>Exportieren nach</translation>
    </message>
    <message>
        <source>Folder to create for the exported files</source>
        <translation>Anzulegender Ordner für die exportierten Dateien</translation>
    </message>
    <message>
        <source>%1 already exists. Replace it?</source>
        <translation>%1 ist bereits vorhanden. Ersetzen?</translation>
    </message>
    <message>
        <source>Exporting…</source>
        <translation>Export läuft…</translation>
    </message>
    <message>
        <source>Could not be carried:
%1
</source>
        <translation>Konnte nicht übernommen werden:
%1
</translation>
    </message>
    <message>
        <source>Exported to %1.
%2%3</source>
        <translation>Nach %1 exportiert.
%2%3</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Notes (*.txt *.md *.html *.htm *.rtf *.ctd *.ctb *.ctz *.ctx)</source>
        <translation>Notizen (*.txt *.md *.html *.htm *.rtf *.ctd *.ctb *.ctz *.ctx)</translation>
    </message>
    <message>
        <source>1 article imported.</source>
        <translation>1 Artikel importiert.</translation>
    </message>
    <message>
        <source>%1 articles imported.</source>
        <translation>%1 Artikel importiert.</translation>
    </message>
</context>
<context>
    <name>ExportDialog</name>
    <message>
        <source>A folder of RTF files, one per article</source>
        <translation>Ein Ordner mit RTF-Dateien, eine je Artikel</translation>
    </message>
    <message>
        <source>A folder of text files, one per article</source>
        <translation>Ein Ordner mit Textdateien, eine je Artikel</translation>
    </message>
    <message>
        <source>A folder of Markdown files, one per article</source>
        <translation>Ein Ordner mit Markdown-Dateien, eine je Artikel</translation>
    </message>
    <message>
        <source>A folder of HTML pages, one per article, with an index</source>
        <translation>Ein Ordner mit HTML-Seiten, eine je Artikel, mit einem Verzeichnis</translation>
    </message>
    <message>
        <source>One HTML page with a table of contents</source>
        <translation>Eine HTML-Seite mit Inhaltsverzeichnis</translation>
    </message>
    <message>
        <source>One PDF document with a table of contents</source>
        <translation>Ein PDF-Dokument mit Inhaltsverzeichnis</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Export as</source>
        <translation>Exportieren als</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Export the notebook as:</source>
        <translation>Das Notizbuch exportieren als:</translation>
    </message>
</context>
<context>
    <name>FormatMenu</name>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Unterstrichen</translation>
    </message>
    <message>
        <source>Strikethrough</source>
        <translation>Durchgestrichen</translation>
    </message>
    <message>
        <source>Bulleted List</source>
        <translation>Aufzählung</translation>
    </message>
    <message>
        <source>Numbered List</source>
        <translation>Nummerierte Liste</translation>
    </message>
    <message>
        <source>Increase Indent</source>
        <translation>Einzug vergrößern</translation>
    </message>
    <message>
        <source>Decrease Indent</source>
        <translation>Einzug verkleinern</translation>
    </message>
    <message>
        <source>Align Left</source>
        <translation>Linksbündig</translation>
    </message>
    <message>
        <source>Align Centre</source>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>Align Right</source>
        <translation>Rechtsbündig</translation>
    </message>
    <message>
        <source>Clear Formatting</source>
        <translation>Formatierung entfernen</translation>
    </message>
    <message>
        <source>Insert Link…</source>
        <translation>Link einfügen…</translation>
    </message>
    <message>
        <source>Insert Picture…</source>
        <translation>Bild einfügen…</translation>
    </message>
    <message>
        <source>Insert Table…</source>
        <translation>Tabelle einfügen…</translation>
    </message>
    <message>
        <source>Replace…</source>
        <translation>Ersetzen…</translation>
    </message>
    <message>
        <source>Inside a list, Tab and Shift+Tab do the same.</source>
        <translation>In einer Liste bewirken Tab und Umschalt+Tab dasselbe.</translation>
    </message>
    <message>
        <source>F&amp;ORMAT</source>
        <translation>F&amp;ORMAT</translation>
    </message>
    <message>
        <source>Format Bar</source>
        <translation>Formatleiste</translation>
    </message>
    <message>
        <source>Format bar</source>
        <translation>Formatleiste</translation>
    </message>
    <message>
        <source>Insert Picture</source>
        <translation>Bild einfügen</translation>
    </message>
    <message>
        <source>The picture “%1” cannot be read (%2).</source>
        <translation>Das Bild „%1“ kann nicht gelesen werden (%2).</translation>
    </message>
    <message>
        <source>“%1” holds no picture that VOLRA QUILLSAFE can read.</source>
        <translation>„%1“ enthält kein Bild, das VOLRA QUILLSAFE lesen kann.</translation>
    </message>
</context>
<context>
    <name>ImportDialog</name>
    <message>
        <source>A file: text, Markdown, HTML, RTF or CherryTree (.ctd, .ctb)</source>
        <translation>Eine Datei: Text, Markdown, HTML, RTF oder CherryTree (.ctd, .ctb)</translation>
    </message>
    <message>
        <source>A folder of such files, with its subfolders</source>
        <translation>Ein Ordner solcher Dateien, mit seinen Unterordnern</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Import a file</source>
        <translation>Eine Datei importieren</translation>
    </message>
    <message>
        <source>Import a folder</source>
        <translation>Einen Ordner importieren</translation>
    </message>
</context>
<context>
    <name>IndexSplitter</name>
    <message>
        <source>Index and article</source>
        <translation>Index und Artikel</translation>
    </message>
    <message>
        <source>Index width</source>
        <translation>Breite des Index</translation>
    </message>
</context>
<context>
    <name>IndexedArticle</name>
    <message>
        <source>(unreadable title %1)</source>
        <translation>(unlesbarer Titel %1)</translation>
    </message>
</context>
<context>
    <name>LinkDialog</name>
    <message>
        <source>Insert Link</source>
        <translation>Link einfügen</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>&amp;Text:</source>
        <translation>&amp;Text:</translation>
    </message>
    <message>
        <source>&amp;Address:</source>
        <translation>&amp;Adresse:</translation>
    </message>
</context>
<context>
    <name>LinkOpening</name>
    <message>
        <source>This link is not a web page or mail address. Open it?</source>
        <translation>Dieser Link ist weder eine Webseite noch eine E-Mail-Adresse. Trotzdem öffnen?</translation>
    </message>
</context>
<context>
    <name>LockScreen</name>
    <message>
        <source>Locked notebook</source>
        <translation>Gesperrtes Notizbuch</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Unlock message</source>
        <translation>Meldung zum Entsperren</translation>
    </message>
    <message>
        <source>Close notebook</source>
        <translation>Notizbuch schließen</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Entsperren</translation>
    </message>
    <message>
        <source>Invalid Password.</source>
        <translation>Ungültiges Passwort.</translation>
    </message>
    <message>
        <source>Type the notebook&apos;s password above to save the article.</source>
        <translation>Geben Sie oben das Passwort des Notizbuchs ein, um den Artikel zu speichern.</translation>
    </message>
</context>
<context>
    <name>LongRun</name>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
</context>
<context>
    <name>ManualWindow</name>
    <message>
        <source>VOLRA QUILLSAFE manual</source>
        <translation>Handbuch zu VOLRA QUILLSAFE</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Handbuch</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>The manual is not installed; it was looked for here:

</source>
        <translation>Das Handbuch ist nicht installiert; es wurde hier gesucht:

</translation>
    </message>
</context>
<context>
    <name>NOTEBOOK_CORE</name>
    <message>
        <source>The file already exists.</source>
        <translation>Die Datei ist bereits vorhanden.</translation>
    </message>
    <message>
        <source>No notebook is open.</source>
        <translation>Kein Notizbuch ist geöffnet.</translation>
    </message>
</context>
<context>
    <name>NotebookCheck</name>
    <message>
        <source>The notebook is sound: %1 articles read.</source>
        <translation>Das Notizbuch ist in Ordnung: %1 Artikel gelesen.</translation>
    </message>
    <message>
        <source>Invalid Password.</source>
        <translation>Ungültiges Passwort.</translation>
    </message>
    <message>
        <source>The notebook&apos;s password check is damaged, but its articles read under this password; salvage recovers them into a new notebook.</source>
        <translation>Die Passwortprüfung des Notizbuchs ist beschädigt, aber seine Artikel lassen sich mit diesem Passwort lesen; die Rettung stellt sie in einem neuen Notizbuch wieder her.</translation>
    </message>
    <message>
        <source>%1 of %2 articles are damaged; salvage recovers the others into a new notebook.</source>
        <translation>%1 von %2 Artikeln sind beschädigt; die Rettung stellt die übrigen in einem neuen Notizbuch wieder her.</translation>
    </message>
    <message>
        <source>%1 titles appear more than once (&quot;%2&quot;): the file looks torn by a write that was cut off; put back its safety copy or an earlier version, or salvage it.</source>
        <translation>%1 Titel kommen mehrfach vor („%2“): Die Datei scheint durch einen abgebrochenen Schreibvorgang zerrissen; legen Sie ihre Sicherheitskopie oder eine frühere Version zurück oder retten Sie sie.</translation>
    </message>
    <message>
        <source>The notebook file is damaged from byte %1 on; salvage recovers the articles that survived into a new notebook.</source>
        <translation>Die Notizbuchdatei ist ab Byte %1 beschädigt; die Rettung stellt die erhaltenen Artikel in einem neuen Notizbuch wieder her.</translation>
    </message>
    <message>
        <source>Nothing in the file deciphers: it is not a VOLRA QUILLSAFE notebook, or it is damaged throughout.</source>
        <translation>Nichts in der Datei lässt sich entschlüsseln: Sie ist kein Notizbuch von VOLRA QUILLSAFE oder durchgehend beschädigt.</translation>
    </message>
</context>
<context>
    <name>NotebookError</name>
    <message>
        <source>The password of the notebook %1 was changed by another program since it was opened. Nothing was written; please open the notebook again.</source>
        <translation>Das Passwort des Notizbuchs %1 wurde seit dem Öffnen von einem anderen Programm geändert. Es wurde nichts geschrieben; bitte öffnen Sie das Notizbuch erneut.</translation>
    </message>
    <message>
        <source>The notebook %1 cannot be read (%2).</source>
        <translation>Das Notizbuch %1 kann nicht gelesen werden (%2).</translation>
    </message>
    <message>
        <source>The notebook %1 could not be written (%2). The file on disk was not changed.</source>
        <translation>Das Notizbuch %1 konnte nicht geschrieben werden (%2). Die Datei auf dem Datenträger wurde nicht verändert.</translation>
    </message>
    <message>
        <source>The notebook %1 is in use by another program. Please try again.</source>
        <translation>Das Notizbuch %1 wird von einem anderen Programm verwendet. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The file %1 is not a VOLRA QUILLSAFE notebook (%2).</source>
        <translation>Die Datei %1 ist kein Notizbuch von VOLRA QUILLSAFE (%2).</translation>
    </message>
    <message>
        <source>The notebook %1 cannot be deciphered: it is damaged, it is not a VOLRA QUILLSAFE notebook, or it was written with other keys or another password.</source>
        <translation>Das Notizbuch %1 kann nicht entschlüsselt werden: Es ist beschädigt, es ist kein Notizbuch von VOLRA QUILLSAFE, oder es wurde mit anderen Schlüsseln oder einem anderen Passwort geschrieben.</translation>
    </message>
    <message>
        <source>Nothing was written to the notebook %1: %2.</source>
        <translation>In das Notizbuch %1 wurde nichts geschrieben: %2.</translation>
    </message>
    <message>
        <source>The operation on the notebook %1 failed (%2).</source>
        <translation>Der Vorgang am Notizbuch %1 ist fehlgeschlagen (%2).</translation>
    </message>
</context>
<context>
    <name>NotebookFileDialogs</name>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>The notebook %1 could not be created.</source>
        <translation>Das Notizbuch %1 konnte nicht angelegt werden.</translation>
    </message>
</context>
<context>
    <name>NotebookMergeOffer</name>
    <message>
        <source>Merging adds %1, changes %2 and deletes %3 articles, and adds %4 conflict copies of articles that differ on both sides. Nothing is lost.</source>
        <translation>Das Zusammenführen fügt %1 Artikel hinzu, ändert %2, löscht %3 und fügt %4 Konfliktkopien von Artikeln hinzu, die sich auf beiden Seiten unterscheiden. Nichts geht verloren.</translation>
    </message>
    <message>
        <source>%1 conflict copies of this notebook were left by a sync program. Merge them into it now? Each merged copy is then moved into the notebook&apos;s history.</source>
        <translation>%1 Konfliktkopien dieses Notizbuchs hat ein Synchronisierungsprogramm hinterlassen. Jetzt in das Notizbuch zusammenführen? Jede zusammengeführte Kopie wird danach in den Verlauf des Notizbuchs verschoben.</translation>
    </message>
    <message>
        <source>Skipped &quot;%1&quot;: %2.</source>
        <translation>„%1“ übersprungen: %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was merged but could not be moved aside.</source>
        <translation>„%1“ wurde zusammengeführt, konnte aber nicht beiseitegelegt werden.</translation>
    </message>
    <message>
        <source>Open the notebook to merge into first.</source>
        <translation>Öffnen Sie zuerst das Notizbuch, in das zusammengeführt werden soll.</translation>
    </message>
    <message>
        <source>Merge Another Notebook</source>
        <translation>Anderes Notizbuch zusammenführen</translation>
    </message>
    <message>
        <source>Merge &quot;%1&quot; into this notebook now?</source>
        <translation>„%1“ jetzt in dieses Notizbuch zusammenführen?</translation>
    </message>
</context>
<context>
    <name>NotebookReplace</name>
    <message>
        <source>an earlier article has the same title</source>
        <translation>ein früherer Artikel hat denselben Titel</translation>
    </message>
    <message>
        <source>the new title would be empty</source>
        <translation>der neue Titel wäre leer</translation>
    </message>
    <message>
        <source>another article has that title</source>
        <translation>ein anderer Artikel hat diesen Titel</translation>
    </message>
</context>
<context>
    <name>NotebookReplaceCommand</name>
    <message>
        <source>Replaced %1 matches in %2 articles.</source>
        <translation>%1 Treffer in %2 Artikeln ersetzt.</translation>
    </message>
    <message>
        <source>Open a notebook first.</source>
        <translation>Öffnen Sie zuerst ein Notizbuch.</translation>
    </message>
    <message>
        <source>Looking for matches…</source>
        <translation>Treffer werden gesucht…</translation>
    </message>
    <message>
        <source>Replacing…</source>
        <translation>Ersetzen läuft…</translation>
    </message>
</context>
<context>
    <name>NotebookReplaceDialog</name>
    <message>
        <source>Titles</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Replace in Notebook</source>
        <translation>Im Notizbuch ersetzen</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Articles and matches</source>
        <translation>Artikel und Treffer</translation>
    </message>
    <message>
        <source>&amp;Preview</source>
        <translation>&amp;Vorschau</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Ersetzen</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Nothing to replace.</source>
        <translation>Nichts zu ersetzen.</translation>
    </message>
    <message>
        <source>Title: %1 → %2</source>
        <translation>Titel: %1 → %2</translation>
    </message>
    <message>
        <source>Titles kept</source>
        <translation>Beibehaltene Titel</translation>
    </message>
</context>
<context>
    <name>NotebookSpelling</name>
    <message>
        <source>Spelling</source>
        <translation>Rechtschreibung</translation>
    </message>
    <message>
        <source>Loading the dictionaries…</source>
        <translation>Wörterbücher werden geladen…</translation>
    </message>
    <message>
        <source>Check Spelling</source>
        <translation>Rechtschreibung prüfen</translation>
    </message>
    <message>
        <source>No Suggestions</source>
        <translation>Keine Vorschläge</translation>
    </message>
    <message>
        <source>Add to dictionary</source>
        <translation>Zum Wörterbuch hinzufügen</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorieren</translation>
    </message>
</context>
<context>
    <name>NotebookStateCaption</name>
    <message>
        <source> (no password)</source>
        <translation> (kein Passwort)</translation>
    </message>
    <message>
        <source> (code page %1)</source>
        <translation> (Codepage %1)</translation>
    </message>
</context>
<context>
    <name>OkCancelButtons</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>PASSWORD_ENTER_WINDOW</name>
    <message>
        <source>ENTER THE PASSWORD</source>
        <translation>GEBEN SIE DAS PASSWORT EIN</translation>
    </message>
</context>
<context>
    <name>PASSWORD_RENEWAL_WINDOW</name>
    <message>
        <source>ENTER THE CURRENT PASSWORD</source>
        <translation>GEBEN SIE DAS AKTUELLE PASSWORT EIN</translation>
    </message>
    <message>
        <source>ENTER THE NEW PASSWORD</source>
        <translation>GEBEN SIE DAS NEUE PASSWORT EIN</translation>
    </message>
    <message>
        <source>RE-TYPE THE NEW PASSWORD (CONFIRMATION)</source>
        <translation>NEUES PASSWORT WIEDERHOLEN (BESTÄTIGUNG)</translation>
    </message>
</context>
<context>
    <name>PASSWORD_SETTING_WINDOW</name>
    <message>
        <source>SET THE PASSWORD FOR THIS DOCUMENT</source>
        <translation>LEGEN SIE DAS PASSWORT FÜR DIESES DOKUMENT FEST</translation>
    </message>
    <message>
        <source>RE-TYPE THE PASSWORD (CONFIRMATION)</source>
        <translation>PASSWORT WIEDERHOLEN (BESTÄTIGUNG)</translation>
    </message>
    <message>
        <source>The password could not be written to the notebook %1.</source>
        <translation>Das Passwort konnte nicht in das Notizbuch %1 geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>PasswordChange</name>
    <message>
        <source>The password could not be changed. The notebook keeps its old password.</source>
        <translation>Das Passwort konnte nicht geändert werden. Das Notizbuch behält sein altes Passwort.</translation>
    </message>
</context>
<context>
    <name>PasswordDialogForm</name>
    <message>
        <source>Invalid Password.</source>
        <translation>Ungültiges Passwort.</translation>
    </message>
    <message>
        <source>These passwords don&apos;t match.</source>
        <translation>Die Passwörter stimmen nicht überein.</translation>
    </message>
    <message>
        <source>Password Protection</source>
        <translation>Passwortschutz</translation>
    </message>
    <message>
        <source>Notebook: %1</source>
        <translation>Notizbuch: %1</translation>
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
        <source>Password strength</source>
        <translation>Passwortstärke</translation>
    </message>
    <message>
        <source>Use this weak password anyway</source>
        <translation>Dieses schwache Passwort trotzdem verwenden</translation>
    </message>
    <message>
        <source>Generate</source>
        <translation>Erzeugen</translation>
    </message>
    <message>
        <source>Generate a passphrase</source>
        <translation>Eine Passphrase erzeugen</translation>
    </message>
    <message>
        <source>Generated passphrase</source>
        <translation>Erzeugte Passphrase</translation>
    </message>
    <message>
        <source>No word list was found to make a passphrase from (Debian package wamerican).</source>
        <translation>Es wurde keine Wortliste gefunden, aus der eine Passphrase erzeugt werden kann (Debian-Paket wamerican).</translation>
    </message>
    <message>
        <source>Write this passphrase down now; it is not shown again:
%1</source>
        <translation>Schreiben Sie diese Passphrase jetzt auf; sie wird nicht noch einmal angezeigt:
%1</translation>
    </message>
    <message>
        <source>This password is weak. Tick &quot;Use this weak password anyway&quot; to keep it, or choose a stronger one.</source>
        <translation>Dieses Passwort ist schwach. Kreuzen Sie „Dieses schwache Passwort trotzdem verwenden“ an, um es zu behalten, oder wählen Sie ein stärkeres.</translation>
    </message>
</context>
<context>
    <name>PasswordRule</name>
    <message>
        <source>The password contains a zero (NUL) character, which a password cannot hold.</source>
        <translation>Das Passwort enthält ein Nullzeichen (NUL), das ein Passwort nicht enthalten kann.</translation>
    </message>
    <message>
        <source>The password contains half of a character pair, which is not valid text.</source>
        <translation>Das Passwort enthält die Hälfte eines Zeichenpaars, was kein gültiger Text ist.</translation>
    </message>
</context>
<context>
    <name>PasswordStrength</name>
    <message>
        <source>very weak</source>
        <translation>sehr schwach</translation>
    </message>
    <message>
        <source>weak</source>
        <translation>schwach</translation>
    </message>
    <message>
        <source>fair</source>
        <translation>mittel</translation>
    </message>
    <message>
        <source>strong</source>
        <translation>stark</translation>
    </message>
    <message>
        <source>year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <source>years</source>
        <translation>Jahre</translation>
    </message>
    <message>
        <source>day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>hour</source>
        <translation>Stunde</translation>
    </message>
    <message>
        <source>hours</source>
        <translation>Stunden</translation>
    </message>
    <message>
        <source>minute</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>second</source>
        <translation>Sekunde</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>very strong</source>
        <translation>sehr stark</translation>
    </message>
    <message>
        <source>less than a second</source>
        <translation>weniger als eine Sekunde</translation>
    </message>
    <message>
        <source>more than a million years</source>
        <translation>mehr als eine Million Jahre</translation>
    </message>
    <message>
        <source>about %1 %2</source>
        <translation>etwa %1 %2</translation>
    </message>
    <message>
        <source>No password: anyone who has the program can read this notebook.</source>
        <translation>Kein Passwort: Jeder, der das Programm hat, kann dieses Notizbuch lesen.</translation>
    </message>
    <message>
        <source>Strength: %1, %2 to guess at a million guesses per second.</source>
        <translation>Stärke: %1; bei einer Million Versuchen pro Sekunde in %2 zu erraten.</translation>
    </message>
</context>
<context>
    <name>PlaintextFiles</name>
    <message>
        <source>Exported files are not enciphered: anyone who can read them reads your notes. They are created readable by you only; keep them somewhere safe and delete them when done.</source>
        <translation>Exportierte Dateien sind nicht verschlüsselt: Wer sie lesen kann, liest Ihre Notizen. Sie werden nur für Sie lesbar angelegt; bewahren Sie sie an einem sicheren Ort auf und löschen Sie sie, wenn Sie sie nicht mehr brauchen.</translation>
    </message>
</context>
<context>
    <name>PreferenceList</name>
    <message>
        <source>Largest notebook to open (MiB)</source>
        <translation>Größtes zu öffnendes Notizbuch (MiB)</translation>
    </message>
    <message>
        <source>Largest file to import (MiB)</source>
        <translation>Größte zu importierende Datei (MiB)</translation>
    </message>
    <message>
        <source>Lock after minutes without input (0: never)</source>
        <translation>Sperren nach Minuten ohne Eingabe (0: nie)</translation>
    </message>
    <message>
        <source>Clear text copied as secret after seconds</source>
        <translation>Als Geheimnis kopierten Text löschen nach Sekunden</translation>
    </message>
    <message>
        <source>Hide the text when the window loses focus</source>
        <translation>Den Text verbergen, wenn das Fenster den Fokus verliert</translation>
    </message>
    <message>
        <source>Password command time limit (s)</source>
        <translation>Zeitlimit des Passwortbefehls (s)</translation>
    </message>
    <message>
        <source>Keep every earlier version of the last hours</source>
        <translation>Jede frühere Version der letzten Stunden aufbewahren</translation>
    </message>
    <message>
        <source>...but at most this many of them</source>
        <translation>…aber höchstens so viele davon</translation>
    </message>
    <message>
        <source>Then one version a day, for days</source>
        <translation>Danach eine Version pro Tag, für Tage</translation>
    </message>
    <message>
        <source>Then one version a month, for months</source>
        <translation>Danach eine Version pro Monat, für Monate</translation>
    </message>
    <message>
        <source>Earlier versions of one notebook take at most (MB)</source>
        <translation>Frühere Versionen eines Notizbuchs belegen höchstens (MB)</translation>
    </message>
    <message>
        <source>Check every save by reading it back</source>
        <translation>Jede Speicherung durch Zurücklesen prüfen</translation>
    </message>
    <message>
        <source>Keep unsaved text every … seconds</source>
        <translation>Nicht gespeicherten Text alle … Sekunden aufbewahren</translation>
    </message>
    <message>
        <source>Search: match case</source>
        <translation>Suche: Groß-/Kleinschreibung beachten</translation>
    </message>
    <message>
        <source>Search: match accents</source>
        <translation>Suche: Akzente beachten</translation>
    </message>
    <message>
        <source>Search: regular expression</source>
        <translation>Suche: regulärer Ausdruck</translation>
    </message>
    <message>
        <source>Show the format bar</source>
        <translation>Formatleiste anzeigen</translation>
    </message>
    <message>
        <source>Open the last notebook at start</source>
        <translation>Beim Start das zuletzt verwendete Notizbuch öffnen</translation>
    </message>
    <message>
        <source>Recent notebooks</source>
        <translation>Zuletzt geöffnete Notizbücher</translation>
    </message>
    <message>
        <source>Index width</source>
        <translation>Breite des Index</translation>
    </message>
    <message>
        <source>legacy code page</source>
        <translation>Codepage für ältere Notizbücher</translation>
    </message>
</context>
<context>
    <name>PreferencesDialog</name>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>There is nothing to set yet.</source>
        <translation>Noch gibt es nichts einzustellen.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>The preferences could not be written to &quot;%1&quot;.</source>
        <translation>Die Einstellungen konnten nicht in „%1“ geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>RecentNotebooksMenu</name>
    <message>
        <source>Recent Notebooks</source>
        <translation>Zuletzt geöffnete Notizbücher</translation>
    </message>
    <message>
        <source>No notebook opened yet</source>
        <translation>Noch kein Notizbuch geöffnet</translation>
    </message>
</context>
<context>
    <name>RecoveredTextOffer</name>
    <message>
        <source>Text you had not saved in %1 (changed at %2) was recovered.</source>
        <translation>Nicht gespeicherter Text in %1 (geändert um %2) wurde wiederhergestellt.</translation>
    </message>
    <message>
        <source>The text you had not saved in this notebook was kept under its earlier password. Enter that password to recover it.</source>
        <translation>Der nicht gespeicherte Text dieses Notizbuchs wurde unter seinem früheren Passwort aufbewahrt. Geben Sie dieses Passwort ein, um ihn wiederherzustellen.</translation>
    </message>
    <message>
        <source>It could not be set aside and stays at %1.</source>
        <translation>Er konnte nicht beiseitegelegt werden und bleibt unter %1.</translation>
    </message>
    <message>
        <source>It was set aside as %1; open that file as a notebook to read what it holds.</source>
        <translation>Er wurde als %1 beiseitegelegt; öffnen Sie diese Datei als Notizbuch, um ihren Inhalt zu lesen.</translation>
    </message>
    <message>
        <source>Keep both</source>
        <translation>Beide behalten</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>The text you had not saved was not recovered.</source>
        <translation>Der nicht gespeicherte Text wurde nicht wiederhergestellt.</translation>
    </message>
    <message>
        <source>The text you had not saved in this notebook was kept in a file that is damaged.</source>
        <translation>Der nicht gespeicherte Text dieses Notizbuchs wurde in einer Datei aufbewahrt, die beschädigt ist.</translation>
    </message>
</context>
<context>
    <name>RenameArticleDialog</name>
    <message>
        <source>Rename Article</source>
        <translation>Artikel umbenennen</translation>
    </message>
    <message>
        <source>New title</source>
        <translation>Neuer Titel</translation>
    </message>
    <message>
        <source>&amp;New title:</source>
        <translation>&amp;Neuer Titel:</translation>
    </message>
</context>
<context>
    <name>ReplaceUndoOffer</name>
    <message>
        <source>Undo replace</source>
        <translation>Ersetzen rückgängig machen</translation>
    </message>
    <message>
        <source>The notebook was written again after the replace, so the replace is not undone here. Its earlier versions are in the history.</source>
        <translation>Das Notizbuch wurde nach dem Ersetzen erneut geschrieben, daher wird das Ersetzen hier nicht rückgängig gemacht. Seine früheren Versionen sind im Verlauf.</translation>
    </message>
    <message>
        <source>The replace was undone.</source>
        <translation>Das Ersetzen wurde rückgängig gemacht.</translation>
    </message>
</context>
<context>
    <name>SEARCH_WORDS_WINDOW</name>
    <message>
        <source>ENTER THE WORD TO SEARCH</source>
        <translation>GEBEN SIE DAS SUCHWORT EIN</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
</context>
<context>
    <name>SaveIndicator</name>
    <message>
        <source>Save state</source>
        <translation>Speicherstand</translation>
    </message>
    <message>
        <source>Saving…</source>
        <translation>Speichern läuft…</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>Gespeichert %1</translation>
    </message>
</context>
<context>
    <name>SearchOptionBoxes</name>
    <message>
        <source>Match case</source>
        <translation>Groß-/Kleinschreibung beachten</translation>
    </message>
    <message>
        <source>Match accents</source>
        <translation>Akzente beachten</translation>
    </message>
    <message>
        <source>Regular expression</source>
        <translation>Regulärer Ausdruck</translation>
    </message>
    <message>
        <source>Problem</source>
        <translation>Problem</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Replace with</source>
        <translation>Ersetzen durch</translation>
    </message>
    <message>
        <source>&amp;Find:</source>
        <translation>&amp;Suchen:</translation>
    </message>
    <message>
        <source>Replace &amp;with:</source>
        <translation>Ersetzen &amp;durch:</translation>
    </message>
</context>
<context>
    <name>SearchScan</name>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Searching the notebook: %1 articles read</source>
        <translation>Das Notizbuch wird durchsucht: %1 Artikel gelesen</translation>
    </message>
</context>
<context>
    <name>SingleLineRichEdit</name>
    <message>
        <source>Changed, not saved</source>
        <translation>Geändert, nicht gespeichert</translation>
    </message>
</context>
<context>
    <name>TableSizeDialog</name>
    <message>
        <source>Insert Table</source>
        <translation>Tabelle einfügen</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>Zeilen</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Spalten</translation>
    </message>
    <message>
        <source>&amp;Rows:</source>
        <translation>&amp;Zeilen:</translation>
    </message>
    <message>
        <source>&amp;Columns:</source>
        <translation>&amp;Spalten:</translation>
    </message>
</context>
<context>
    <name>TextPattern</name>
    <message>
        <source>The regular expression cannot be used: %1 (at character %2).</source>
        <translation>Der reguläre Ausdruck ist nicht verwendbar: %1 (bei Zeichen %2).</translation>
    </message>
</context>
<context>
    <name>VOLRA_NOTEBOOK</name>
    <message>
        <source>A notebook (.SP) to open.</source>
        <translation>Ein zu öffnendes Notizbuch (.SP).</translation>
    </message>
</context>
<context>
    <name>VOLRA_NOTEBOOK_MAIN_WINDOW</name>
    <message>
        <source>Save a copy with this change…</source>
        <translation>Eine Kopie mit dieser Änderung speichern…</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The article was not saved because no notebook was chosen for it.</source>
        <translation>Der Artikel wurde nicht gespeichert, weil kein Notizbuch dafür gewählt wurde.</translation>
    </message>
    <message>
        <source>Select an article first.</source>
        <translation>Wählen Sie zuerst einen Artikel aus.</translation>
    </message>
    <message>
        <source>No notebook is open. Open one with FILE &gt; Open File, then search it.</source>
        <translation>Kein Notizbuch ist geöffnet. Öffnen Sie eines mit DATEI &gt; Datei öffnen und durchsuchen Sie es dann.</translation>
    </message>
    <message>
        <source>This notebook has no password: anyone who has VOLRA QUILLSAFE can read it.
To protect it, choose FILE &gt; Password Setting.</source>
        <translation>Dieses Notizbuch hat kein Passwort: Jeder, der VOLRA QUILLSAFE hat, kann es lesen.
Um es zu schützen, wählen Sie DATEI &gt; Passwort festlegen.</translation>
    </message>
    <message>
        <source>An article titled %1 already exists. Replace its text?</source>
        <translation>Ein Artikel mit dem Titel %1 ist bereits vorhanden. Seinen Text ersetzen?</translation>
    </message>
    <message>
        <source>No article contains %1.</source>
        <translation>Kein Artikel enthält %1.</translation>
    </message>
    <message>
        <source>1 article contains %1. F3: next, Shift+F3: previous.</source>
        <translation>1 Artikel enthält %1. F3: nächster, Umschalt+F3: vorheriger.</translation>
    </message>
    <message>
        <source>%1 articles contain %2. F3: next, Shift+F3: previous.</source>
        <translation>%1 Artikel enthalten %2. F3: nächster, Umschalt+F3: vorheriger.</translation>
    </message>
    <message>
        <source>Another program changed this article in the notebook since it was shown here. Keep both (yours is saved under a new title), replace the other version with yours, or cancel?</source>
        <translation>Ein anderes Programm hat diesen Artikel im Notizbuch geändert, seit er hier angezeigt wurde. Beide behalten (Ihrer wird unter einem neuen Titel gespeichert), die andere Version durch Ihre ersetzen oder abbrechen?</translation>
    </message>
    <message>
        <source>Delete %1? It stays in the notebook&apos;s history.</source>
        <translation>%1 löschen? Der Artikel bleibt im Verlauf des Notizbuchs erhalten.</translation>
    </message>
    <message>
        <source>The article was changed. Save the article?</source>
        <translation>Der Artikel wurde geändert. Den Artikel speichern?</translation>
    </message>
    <message>
        <source>The unsaved text could not be kept for recovery: %1</source>
        <translation>Der nicht gespeicherte Text konnte nicht zur Wiederherstellung aufbewahrt werden: %1</translation>
    </message>
    <message>
        <source>This save is not in the history: %1</source>
        <translation>Diese Speicherung ist nicht im Verlauf: %1</translation>
    </message>
    <message>
        <source>INDEX</source>
        <translation>INDEX</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Body</source>
        <translation>Artikeltext</translation>
    </message>
    <message>
        <source>&amp;FILE</source>
        <translation>&amp;DATEI</translation>
    </message>
    <message>
        <source>New File</source>
        <translation>Neue Datei</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>New Article</source>
        <translation>Neuer Artikel</translation>
    </message>
    <message>
        <source>Save Article</source>
        <translation>Artikel speichern</translation>
    </message>
    <message>
        <source>Password Setting</source>
        <translation>Passwort festlegen</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Donation</source>
        <translation>Spenden</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>&amp;TOOLS</source>
        <translation>&amp;EXTRAS</translation>
    </message>
    <message>
        <source>Article History</source>
        <translation>Artikelverlauf</translation>
    </message>
    <message>
        <source>Rename Article…</source>
        <translation>Artikel umbenennen…</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>Weitersuchen</translation>
    </message>
    <message>
        <source>Find Previous</source>
        <translation>Rückwärts suchen</translation>
    </message>
    <message>
        <source>Replace in Notebook…</source>
        <translation>Im Notizbuch ersetzen…</translation>
    </message>
    <message>
        <source>Preferences…</source>
        <translation>Einstellungen…</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Sperren</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>Exportieren…</translation>
    </message>
    <message>
        <source>Import…</source>
        <translation>Importieren…</translation>
    </message>
    <message>
        <source>Merge Another Notebook…</source>
        <translation>Anderes Notizbuch zusammenführen…</translation>
    </message>
    <message>
        <source>&amp;INFORMATION</source>
        <translation>&amp;INFORMATION</translation>
    </message>
    <message>
        <source>ABOUT VOLRA QUILLSAFE</source>
        <translation>ÜBER VOLRA QUILLSAFE</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Keep both</source>
        <translation>Beide behalten</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save as a new article %1, or rename %2?</source>
        <translation>Als neuen Artikel %1 speichern oder %2 umbenennen?</translation>
    </message>
    <message>
        <source>New article</source>
        <translation>Neuer Artikel</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>An article titled %1 already exists. Choose another title.</source>
        <translation>Ein Artikel mit dem Titel %1 ist bereits vorhanden. Wählen Sie einen anderen Titel.</translation>
    </message>
    <message>
        <source>No article titled %1 is in the notebook any more.</source>
        <translation>Im Notizbuch gibt es keinen Artikel mit dem Titel %1 mehr.</translation>
    </message>
    <message>
        <source>The notebook %1 is not there any more, or is no file: it was taken off Recent Notebooks.</source>
        <translation>Das Notizbuch %1 ist nicht mehr vorhanden oder keine Datei: Es wurde aus den zuletzt geöffneten Notizbüchern entfernt.</translation>
    </message>
    <message>
        <source>Put that copy back now? The version there now is kept in the history.</source>
        <translation>Diese Kopie jetzt zurücklegen? Die jetzt dort liegende Version wird im Verlauf aufbewahrt.</translation>
    </message>
    <message>
        <source>No earlier version of this article is kept.</source>
        <translation>Von diesem Artikel ist keine frühere Version aufbewahrt.</translation>
    </message>
    <message>
        <source>No deleted article is kept. Select an article to see its history.</source>
        <translation>Es ist kein gelöschter Artikel aufbewahrt. Wählen Sie einen Artikel aus, um seinen Verlauf zu sehen.</translation>
    </message>
    <message>
        <source>Reading the notebook&apos;s history…</source>
        <translation>Der Verlauf des Notizbuchs wird gelesen…</translation>
    </message>
    <message>
        <source>The title of article %1 is no %2 text; it is listed as (unreadable title %1).</source>
        <translation>Der Titel von Artikel %1 ist kein %2-Text; er steht in der Liste als (unlesbarer Titel %1).</translation>
    </message>
    <message>
        <source>%1 titles are no %2 text; each is listed as (unreadable title N), N its place.</source>
        <translation>%1 Titel sind kein %2-Text; jeder steht in der Liste als (unlesbarer Titel N), N seine Stelle.</translation>
    </message>
    <message>
        <source>Opening…</source>
        <translation>Wird geöffnet…</translation>
    </message>
</context>
<context>
    <name>WindowLock</name>
    <message>
        <source>No notebook open</source>
        <translation>Kein Notizbuch geöffnet</translation>
    </message>
</context>
<context>
    <name>WordCountLabel</name>
    <message>
        <source>Word count</source>
        <translation>Wortzahl</translation>
    </message>
    <message>
        <source>%1 %2, %3 %4</source>
        <translation>%1 %2, %3 %4</translation>
    </message>
    <message>
        <source>word</source>
        <translation>Wort</translation>
    </message>
    <message>
        <source>words</source>
        <translation>Wörter</translation>
    </message>
    <message>
        <source>character</source>
        <translation>Zeichen</translation>
    </message>
    <message>
        <source>characters</source>
        <translation>Zeichen</translation>
    </message>
</context>
</TS>
