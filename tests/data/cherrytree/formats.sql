-- The same tree as formats.ctd, in CherryTree's SQLite layout (.ctb).
-- Node ids and sequences differ from the tree order on purpose.
CREATE TABLE bookmark (node_id INTEGER UNIQUE, sequence INTEGER);
CREATE TABLE children (node_id INTEGER UNIQUE, father_id INTEGER, sequence INTEGER, master_id INTEGER);
CREATE TABLE codebox (node_id INTEGER, offset INTEGER, justification TEXT, txt TEXT, syntax TEXT, width INTEGER,
                      height INTEGER, is_width_pix INTEGER, do_highl_bra INTEGER, do_show_linenum INTEGER);
CREATE TABLE grid (node_id INTEGER, offset INTEGER, justification TEXT, txt TEXT, col_min INTEGER, col_max INTEGER);
CREATE TABLE image (node_id INTEGER, offset INTEGER, justification TEXT, anchor TEXT, png BLOB, filename TEXT,
                    link TEXT, time INTEGER);
CREATE TABLE node (node_id INTEGER UNIQUE, name TEXT, txt TEXT, syntax TEXT, tags TEXT, is_ro INTEGER,
                   is_richtxt INTEGER, has_codebox INTEGER, has_table INTEGER, has_image INTEGER, level INTEGER,
                   ts_creation INTEGER, ts_lastsave INTEGER);

INSERT INTO node VALUES (7, 'Projects', '<?xml version="1.0" ?><node><rich_text>Intro </rich_text><rich_text weight="heavy">bold</rich_text><rich_text> </rich_text><rich_text style="italic">italic</rich_text><rich_text> </rich_text><rich_text underline="single">under</rich_text><rich_text> </rich_text><rich_text strikethrough="true">struck</rich_text><rich_text>
</rich_text><rich_text foreground="#ff0000">red</rich_text><rich_text> </rich_text><rich_text background="#0000ffff0000">green bg</rich_text><rich_text>
</rich_text><rich_text scale="h1">Heading</rich_text><rich_text>
</rich_text><rich_text family="monospace">mono</rich_text><rich_text> </rich_text><rich_text link="webs https://example.org/">site</rich_text><rich_text>
Before box
</rich_text><rich_text>
After box
</rich_text><rich_text>
end</rich_text></node>', 'custom-colors', '', 0, 1, 1, 1, 1, 0, 0, 0);
INSERT INTO node VALUES (3, 'Child one', 'plain <child> & more', 'plain-text', '', 0, 0, 0, 0, 0, 1, 0, 0);
INSERT INTO node VALUES (9, 'Grandchild', 'print("hi")', 'python', '', 0, 0, 0, 0, 0, 2, 0, 0);
INSERT INTO node VALUES (1, 'Child two', '<?xml version="1.0" ?><node><rich_text>Ünïcödé ✓ 日本語</rich_text></node>', 'custom-colors', '', 0, 1, 0, 0, 0, 1, 0, 0);
INSERT INTO node VALUES (2, 'Notes', '<?xml version="1.0" ?><node><rich_text>last</rich_text></node>', 'custom-colors', '', 0, 1, 0, 0, 0, 0, 0, 0);

INSERT INTO children VALUES (2, 0, 5, 0);
INSERT INTO children VALUES (7, 0, 1, 0);
INSERT INTO children VALUES (1, 7, 4, 0);
INSERT INTO children VALUES (3, 7, 2, 0);
INSERT INTO children VALUES (9, 3, 1, 0);

INSERT INTO codebox VALUES (7, 74, 'left', 'x = 1
y = 2', 'python', 500, 100, 1, 1, 0);
INSERT INTO grid VALUES (7, 86, 'left', '<?xml version="1.0" ?><table><row><cell>apple</cell><cell>3</cell></row><row><cell>pear</cell><cell>5</cell></row><row><cell>Fruit</cell><cell>Count</cell></row></table>', 40, 400);
INSERT INTO image VALUES (7, 91, 'left', '', X'89504E470D0A1A0A0000000D49484452000000010000000108060000001F15C4890000000D4944415478DA6364F8CF500F00038601805A347D6B0000000049454E44AE426082', '', '', 0);
INSERT INTO image VALUES (7, 2, 'left', 'an-anchor', X'', '', '', 0);
