// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "richtext/CodePageDecoder.h"
#include "richtext/DocumentParagraphs.h"
#include "richtext/PlainParagraphs.h"
#include "richtext/RichTextDocument.h"
#include "richtext/RtfKeywords.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

// One pass of RtfReader over one RTF text.
class RtfParser {
public:
    explicit RtfParser(std::string_view rtf);
    // The whole document.
    RichTextDocument Parse();
    // Parse().PlainText(), reading only what the plain text shows: the text
    // of the paragraphs, the places of table cells and one character for each
    // picture; no runs, formats, lists or picture data, which reads several
    // times faster.
    QString ParsePlainText();

private:
    enum class Reading : std::uint8_t { Document, PlainText };

    enum class Destination : std::uint8_t {
        Body,
        FontTable,
        ColorTable,
        ListTable,
        ListOverrideTable,
        OldNumbering,     // a \pn group: sets the list of the paragraph around it
        FieldInstruction, // a \fldinst group: its text is kept for the field's result
        DefaultFormat,    // a \defchp group: only its size is read
        Picture,          // the level of a \pict group that is being read
        Capture,          // inside an object kept as it is; only its sizes are read
        Skip,
    };

    // The state that a group inherits from its parent and drops at its end.
    struct GroupState {
        CharacterFormat format;
        Destination destination = Destination::Body;
        Destination afterUnicodePair = Destination::Skip; // where the \ud of a \upr group goes
        bool hidden = false;
        int fontCodePage = 0; // 0: the document's code page
        int unicodeFallback = 1;
        std::size_t start = 0; // where the group's opening brace is
        ParagraphFormat paragraph;
        int listOverride = 0;                  // \ls; 0: none
        ListKind oldListKind = ListKind::None; // from \pn
        bool inTable = false;
    };

    // The picture or object being read: the outermost \pict, \object or \shp group.
    struct Capture {
        bool active = false;
        std::size_t depth = 0;     // index of its group in m_groups
        std::size_t wordStart = 0; // where its first word (\pict, \object...) is
        bool ignorable = false;    // a "\*" came before that word
        Picture picture;
        int pendingNibble = -1;
    };

    struct ListLevelEntry {
        std::vector<ListKind> levels;
        int id = 0;
    };

    struct Font {
        QString name;
        int codePage = 0;
    };

    struct FontEntry {
        int number = 0;
        int codePage = 0;
        std::u16string name;
        bool open = false;
    };

    struct ColorEntry {
        RgbColor color;
        bool given = false;
    };

    void Read(Reading reading);
    void OpenGroup();
    void CloseGroup();
    void ReadControl();
    void ReadControlWord();
    void ReadUnicode(int value);
    std::optional<int> NextUnicodeValue();
    void ReadHexByte();
    void ReadControlSymbol(char symbol);
    void ReadText();
    void HandleSymbolCharacter(char16_t c);
    bool BeginControl();
    void SkipBinary(std::int64_t count);

    bool Ignoring() const;
    bool SkipsFallback();
    void HandleWord(std::string_view word, std::optional<int> parameter);
    void HandleFormatWord(RtfAction action, std::uint16_t property, int value, bool hasParameter);
    DocumentFont DefaultFontOfDocument() const;
    static bool* ToggleOf(GroupState& state, RtfAction action);
    void HandleTableWord(RtfAction action, int value);
    void EnterDestination(RtfAction action);
    bool HandleParagraphWord(RtfAction action, std::uint16_t property, int value);
    void HandleListTableWord(RtfAction action, int value);
    void HandleOldNumberingWord(RtfAction action, std::uint16_t property, int value);
    bool HandleCaptureWord(RtfAction action, std::uint16_t property, int value);
    void StartCapture(RtfAction action);
    void FinishCapture(std::size_t end);
    Picture KeptPicture(std::string_view group, Picture picture) const;
    void AddPictureHex(std::string_view text);
    bool IsFirstWordOfGroup() const;
    void EndCell();
    void EndRow();
    ParagraphFormat ResolvedParagraphFormat();
    void EndParagraph();
    void FinishLastParagraph();
    void CloseTable();
    void EndFieldInstruction();

    void AddBytes(std::string_view bytes, bool ascii);
    void AddCharacter(char16_t c);
    void AddLatin1Text(std::string_view text);
    void AddText(QStringView text);
    std::u16string* TextTarget();
    void FlushBytes();
    void FlushRun();
    void BreakParagraph();
    int CodePageForBytes() const;

    void StartFont(int number);
    void CommitFont();
    void CommitColor();
    std::optional<RgbColor> ColorAt(int index) const;

    GroupState& State() { return m_groups.back(); }
    const GroupState& State() const { return m_groups.back(); }

    bool BuildsFormats() const { return m_reading == Reading::Document; }

    std::string_view m_rtf;
    Reading m_reading = Reading::Document;
    std::size_t m_pos = 0;
    std::size_t m_wordStart = 0; // of the control word being handled
    bool m_finished = false;
    std::vector<GroupState> m_groups;
    int m_excessDepth = 0;
    bool m_ignorableDestination = false;
    int m_fallbackToSkip = 0;

    int m_documentCodePage = 1252;
    int m_defaultFont = -1;
    int m_defaultHalfPoints = 0; // from \defchp
    std::unordered_map<int, Font> m_fonts;
    FontEntry m_fontEntry;
    std::vector<std::optional<RgbColor>> m_colors;
    ColorEntry m_colorEntry;

    std::string m_bytes; // waiting to be decoded together: a double-byte character comes as two \'hh
    CodePageDecoder m_decoder;
    QString m_decoded;
    // The text of the run being read, kept apart so that the document gets
    // each run in one piece; its capacity serves the whole reading.
    std::u16string m_runText;
    CharacterFormat m_runFormat;
    bool m_formatMayHaveChanged = false; // set when a group ended or a format word came
    DocumentParagraphs m_document;
    PlainParagraphs m_plainText;
    ParagraphSink* m_out = &m_document; // the one of the two that the reading fills

    Capture m_capture;
    bool m_readsKeptCopy = false; // reading the 7-bit copy of one kept group
    std::vector<ListLevelEntry> m_listDefinitions;
    std::map<int, int> m_listOfOverride;                    // \ls number -> \listid
    int m_overrideListId = 0;                               // of the \listoverride being read
    std::map<std::tuple<int, int, int>, int> m_listNumbers; // (\ls or \pn run, level, kind) -> list number
    int m_oldListRun = 0;                                   // counts the paragraphs outside \pn lists, which end them
    int m_table = -1;                                       // the table being read; -1 outside tables
    int m_row = 0;
    int m_column = 0;
    static constexpr std::size_t kNoRow = std::size_t(-1);
    std::size_t m_rowStart = kNoRow;   // the first paragraph of a row that no \row has ended yet
    std::vector<int> m_cellEdges;      // \cellx of the row being read
    std::u16string m_fieldInstruction; // of the \fldinst group being read, up to kMaxFieldInstruction
};
