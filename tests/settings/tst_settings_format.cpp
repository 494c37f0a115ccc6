// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "settings/colour_settings.h"
#include "settings/colour_value.h"
#include "settings/settings_reader.h"
#include "settings/show_settings.h"

#include <QFile>
#include <QtTest>

#include <optional>
#include <string>

namespace {

// Copies the bytes one for one, embedded zero bytes included, so that the readers see exactly the
// test's input.
std::string bytesOf(const QByteArray& bytes) {
    return bytes.toStdString();
}

// Builds a QByteArray from a string literal of N - 1 bytes, dropping only the literal's closing
// zero, so that zero bytes inside it stay, which a plain QByteArray from a char pointer would cut
// off: raw("255\0") is four bytes, "255" and a zero.
template <std::size_t N>
QByteArray raw(const char (&bytes)[N]) {
    return QByteArray(bytes, N - 1);
}

// The expected fields of a reading: the present ones in order; the rest are missing.
ColourSettings fieldsOf(const QByteArrayList& present) {
    // Fields past the end of present stay missing, so a list of three gives three present fields
    // and a missing fourth; present is indexed straight into fields and must not hold more entries
    // than fields has.
    ColourSettings settings;
    for (qsizetype i = 0; i < present.size(); ++i)
        settings.fields[i] = bytesOf(present[i]);
    return settings;
}

// Feeds the reader one byte at a time to check that no split between feeds changes the reading;
// bytes fed after the reader is done take no effect, as stopsAfterFourthField checks.
ColourSettings readByteByByte(std::string_view bytes) {
    SettingsReader reader;
    for (char c : bytes)
        reader.feed(std::string_view(&c, 1));
    return reader.result();
}

}  // namespace

// Each slot named with _data fills a table of rows, and QtTest runs the slot of the same name
// without it once per row, fetching the columns with QFETCH.
class TestSettingsFormat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsFields_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArrayList>("fields");
        // The four texts that most layouts below must read to, in field order KeyBack, FieldBack,
        // FieldText, WindowBack.
        const QByteArrayList example{"255", "16777215", "0", "12632256"};

        QTest::newRow("written_form")
            << QByteArray("\"255\"\r\n\"16777215\"\r\n\"0\"\r\n\"12632256\"\r\n") << example;
        QTest::newRow("unquoted_lines")
            << QByteArray("255\r\n16777215\r\n0\r\n12632256\r\n") << example;
        QTest::newRow("one_line_commas") << QByteArray("255,16777215,0,12632256") << example;
        QTest::newRow("quoted_one_line")
            << QByteArray("\"255\",\"16777215\",\"0\",\"12632256\"") << example;
        QTest::newRow("lf_line_ends")
            << QByteArray("\"255\"\n16777215\n\"0\"\n12632256\n") << example;
        QTest::newRow("cr_line_ends") << QByteArray("255\r16777215\r\"0\"\r12632256") << example;
        QTest::newRow("blanks_and_blank_lines")
            << QByteArray("\r\n  255 \t\r\n\r\n\n\t\"16777215\"  \n \n  0  ,\r\r 12632256\n")
            << example;
        // No doubled quote inside a quoted field: "0""" reads as 0, and whatever follows a closing
        // quote up to the line end or comma is dropped.
        QTest::newRow("text_after_closing_quote_ignored")
            << QByteArray("\"255\"xyz,\"16777215\" 9 9\n\"0\"\"\"\r\n\"12632256\"tail") << example;
        QTest::newRow("lines_after_fourth_ignored")
            << QByteArray("\"255\"\r\n\"16777215\"\r\n\"0\"\r\n\"12632256\"\r\n\"1\"\r\n\"2\"\r\n")
            << example;
        QTest::newRow("empty_file") << QByteArray() << QByteArrayList{};
        QTest::newRow("only_blank_lines") << QByteArray("\r\n\n  \r\n") << QByteArrayList{};
        QTest::newRow("three_fields") << QByteArray("\"255\"\r\n\"16777215\"\r\n\"0\"\r\n")
                                      << QByteArrayList{"255", "16777215", "0"};
        QTest::newRow("last_field_without_line_end")
            << QByteArray("1\n2\n3\n4") << QByteArrayList{"1", "2", "3", "4"};
        // Four fields from 1,,"", , : the second and third are empty texts, and the blank fourth
        // is trimmed to an empty text, not left missing.
        QTest::newRow("empty_fields_between_commas")
            << QByteArray("1,,\"\", ,") << QByteArrayList{"1", "", "", ""};
        QTest::newRow("quoted_keeps_blanks_commas_line_ends")
            << QByteArray("\" 1, 2 \",\"a\r\nb\"\n3\n4")
            << QByteArrayList{" 1, 2 ", "a\r\nb", "3", "4"};
        // An open quote takes everything to the end of the input, line ends included, so the third
        // field swallows the rest and the fourth stays missing.
        QTest::newRow("unclosed_quote_runs_to_end")
            << QByteArray("1\n2\n\"3\r\n4\r\n") << QByteArrayList{"1", "2", "3\r\n4\r\n"};
        QTest::newRow("quote_inside_unquoted_field")
            << QByteArray("ab\"c\n1\n2\n3") << QByteArrayList{"ab\"c", "1", "2", "3"};
        QTest::newRow("text_not_colours_kept") << QByteArray("0255\n-1\nabc\n99999999")
                                               << QByteArrayList{"0255", "-1", "abc", "99999999"};
        // The reader keeps any byte value, zero included; raw is needed for the texts that hold a
        // zero byte.
        QTest::newRow("binary_bytes_kept")
            << raw("\xff\x00\x01\n\"\x80\x00\"\n\x7f\t\x02\n\xc3\xa9")
            << QByteArrayList{raw("\xff\x00\x01"), raw("\x80\x00"), QByteArray("\x7f\t\x02"),
                              QByteArray("\xc3\xa9")};
        // Editors may begin a file with a UTF-8 byte order mark; only a mark
        // at the very start is dropped, and only a whole one.
        QTest::newRow("byte_order_mark") << "\xEF\xBB\xBF" + example.join('\n') << example;
        QTest::newRow("byte_order_mark_before_quote")
            << QByteArray("\xEF\xBB\xBF\"255\"\r\n\"16777215\"\r\n\"0\"\r\n\"12632256\"\r\n")
            << example;
        // Two marks at the very start: the test expects both to go, so the first field is still
        // 255.
        QTest::newRow("two_byte_order_marks")
            << "\xEF\xBB\xBF\xEF\xBB\xBF" + example.join(',') << example;
        QTest::newRow("mark_inside_a_field_kept") << QByteArray(
                                                         "1\xEF\xBB\xBF,\xEF\xBB\xBF"
                                                         "2,3,4")
                                                  << QByteArrayList{"1\xEF\xBB\xBF",
                                                                    "\xEF\xBB\xBF"
                                                                    "2",
                                                                    "3", "4"};
        // Two bytes of a mark followed by other text are no mark and stay in the first field.
        QTest::newRow("start_of_a_mark_is_text")
            << QByteArray("\xEF\xBBx,2,3,4") << QByteArrayList{"\xEF\xBBx", "2", "3", "4"};
        QTest::newRow("file_of_a_mark_cut_short")
            << QByteArray("\xEF\xBB") << QByteArrayList{"\xEF\xBB"};
        // A field keeps exactly the text it was given, however long.
        const QByteArray zerosThen255 = QByteArray(1022, '0') + "255";
        // 1022 zeros and 255 make a field of 1025 bytes, kept whole.
        QTest::newRow("thousand_zeros_then_a_colour")
            << zerosThen255 + ",1,2,3" << QByteArrayList{zerosThen255, "1", "2", "3"};
        QTest::newRow("long_quoted_field")
            << "\"" + zerosThen255 + "7,\r\n\"\n1\n2\n3"
            << QByteArrayList{zerosThen255 + "7,\r\n", "1", "2", "3"};
        // A field whose end lies past the read bound is cut there, and cut it
        // is no text of the file's: it reads as empty.
        QTest::newRow("field_past_the_bound_cut")
            << "\"" + QByteArray(70'000, '7') << QByteArrayList{""};
    }

    void readsFields() {
        QFETCH(QByteArray, input);
        QFETCH(QByteArrayList, fields);
        const std::string bytes = bytesOf(input);

        // Both sides go through show so that a failure prints the four fields readably rather than
        // as an opaque value.
        QCOMPARE(show(readSettings(bytes)), show(fieldsOf(fields)));
        // The file layer feeds the reader in pieces; the pieces never change the reading.
        QCOMPARE(show(readByteByByte(bytes)), show(fieldsOf(fields)));
    }

    void stopsAfterFourthField_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("taken");
        QTest::newRow("quoted_stops_at_closing_quote")
            << QByteArray("\"1\"\r\n\"2\"\r\n\"3\"\r\n\"4\"\r\nrest") << 18;
        QTest::newRow("quoted_one_line") << QByteArray("\"1\",\"2\",\"3\",\"4\",\"5\"") << 15;
        // An unquoted field ends only at the comma after it, so 1,2,3,4, takes 8 bytes and leaves
        // 5,6 unread.
        QTest::newRow("unquoted_stops_after_its_end") << QByteArray("1,2,3,4,5,6") << 8;
        QTest::newRow("unquoted_last_line") << QByteArray("1\n2\n3\n4\n5\n") << 8;
    }

    void stopsAfterFourthField() {
        QFETCH(QByteArray, input);
        QFETCH(int, taken);
        SettingsReader reader;
        QCOMPARE(reader.feed(bytesOf(input)), std::size_t(taken));
        QVERIFY(reader.isDone());
        // Once done the reader takes no more bytes, whatever it is given.
        QCOMPARE(reader.feed("more"), std::size_t(0));
        QCOMPARE(reader.bytesTaken(), std::size_t(taken));
    }

    // An endless input (a device or a pipe in place of the file) ends the
    // reading at the bound instead of growing a field or skipping forever.
    void endlessInputStopsAtBound_data() {
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<QByteArray>("repeated");
        QTest::addColumn<int>("fieldsFound");
        // The second field opens a quote that never closes: it is cut at the bound and reads as
        // present but empty, so two fields are found.
        QTest::newRow("open_quote") << QByteArray("1\n\"") << QByteArray("x") << 2;
        // Blank lines are skipped without end, so only the first field is found when the bound is
        // reached.
        QTest::newRow("blank_lines") << QByteArray("1\n") << QByteArray("\r\n") << 1;
        QTest::newRow("long_unquoted_field") << QByteArray() << QByteArray("12") << 1;
    }

    void endlessInputStopsAtBound() {
        QFETCH(QByteArray, start);
        QFETCH(QByteArray, repeated);
        QFETCH(int, fieldsFound);

        SettingsReader reader;
        reader.feed(bytesOf(start));
        // A thousand chunks of a thousand repeats each, far more bytes than the bound, so the loop
        // ends only because the reader stops.
        const std::string chunk = bytesOf(repeated.repeated(1000));
        for (int i = 0; i < 1000 && !reader.isDone(); ++i)
            reader.feed(chunk);

        QVERIFY(reader.isDone());
        // The reader stops at exactly the bound, not at the end of a chunk.
        QCOMPARE(reader.bytesTaken(), maxSettingsReadBytes);
        const ColourSettings settings = reader.result();
        for (int i = 0; i < int(settingsFieldCount); ++i)
            QCOMPARE(settings.fields[i].has_value(), i < fieldsFound);
    }

    // At the read bound: a file of at most maxSettingsReadBytes bytes is read
    // whole, and a field whose end lies past it is no colour, never the colour
    // its first part would make ("0...02" of "0...0255").
    void coloursAtTheReadBound_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QList<qint64>>("colours");  // -1: no colour, the designed one stays
        const int bound = int(maxSettingsReadBytes);
        // Four quoted lines of 16,384 bytes: "0...0255" CR LF.
        const QByteArray line = "\"" + QByteArray(bound / 4 - 7, '0') + "255\"\r\n";
        QTest::newRow("four_quoted_fields_fill_the_bound")
            << line.repeated(4) << QList<qint64>{255, 255, 255, 255};
        // The fourth line gets three more zeros, making the input 4 * (bound / 4) + 3 bytes; its
        // closing quote falls on the first byte past the bound, so the field is cut and gives no
        // colour.
        QTest::newRow("fourth_closing_quote_past_the_bound")
            << line.repeated(3) + "\"000" + line.mid(1) << QList<qint64>{255, 255, 255, -1};
        // 12 bytes of 255,255,255, then bound - 15 zeros and 255: exactly bound bytes, ending at
        // the input's end.
        const QByteArray oneLine = "255,255,255," + QByteArray(bound - 12 - 3, '0') + "255";
        QTest::newRow("unquoted_field_ends_the_file_at_the_bound")
            << oneLine << QList<qint64>{255, 255, 255, 255};
        QTest::newRow("unquoted_field_runs_past_the_bound")
            << oneLine + "5" << QList<qint64>{255, 255, 255, -1};
        // Bytes after a field that ends exactly at the bound also make that field cut: its end
        // cannot be seen inside the bound.
        QTest::newRow("line_end_past_the_bound") << oneLine + "\r\n"
                                                 << QList<qint64>{255, 255, 255, -1};
    }
    void coloursAtTheReadBound() {
        QFETCH(QByteArray, input);
        QFETCH(QList<qint64>, colours);
        const std::string bytes = bytesOf(input);
        // Both the whole-input reader and the byte-by-byte one must give the same colours.
        for (const ColourSettings& settings : {readSettings(bytes), readByteByByte(bytes)}) {
            for (std::size_t i = 0; i < settingsFieldCount; ++i) {
                const auto colour = settings.colour(static_cast<SettingsField>(i));
                QCOMPARE(colour ? qint64(*colour) : -1, colours[qsizetype(i)]);
            }
        }
    }

    // Whatever the program writes is read back whole, to the same colours,
    // even when the fields it read and a colour command make it longer than
    // the reader reads: the colours are kept, texts that are no colour give way.
    void writtenFileReadsBackToTheSameColours_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("commandField");  // -1: none
        QTest::addColumn<QByteArrayList>("writtenTexts");
        const int bound = int(maxSettingsReadBytes);
        // "0,A,B,C" on one line, 65,536 bytes, A to C "0...0255".
        const QByteArray red = QByteArray(21'841, '0') + "255";
        const QByteArray fullLine = "0," + red + ',' + red + ',' + red;
        // Written as quoted lines, the 12-byte line of 16777215 and three of 21,848 bytes would
        // not fit the bound, so the test expects the long red texts to be written as 255, their
        // colour unchanged.
        QTest::newRow("colour_command_on_a_full_file")
            << fullLine << 0 << QByteArrayList{"16777215", "255", "255", "255"};
        // bound - 6 bytes of x and ,1,2,3 fill the bound; quoting adds bytes, so the x text, which
        // is no colour, is written as an empty text.
        const QByteArray junk(bound - 6, 'x');
        QTest::newRow("text_no_colour_past_the_room")
            << junk + ",1,2,3" << -1 << QByteArrayList{"", "1", "2", "3"};
        // Four quoted lines of 65,536 bytes in all whose first field is
        // 1677721: the command's 16777215 is one digit longer.
        const auto padded = [](int length) { return QByteArray(length - 3, '0') + "255"; };
        // 11 bytes for the first line, two lines of 21,842 bytes and one of 21,841 make 65,536;
        // the eight-digit command text adds one byte more.
        const QByteArray fullFile = "\"1677721\"\r\n\"" + padded(21'838) + "\"\r\n\"" +
                                    padded(21'838) + "\"\r\n\"" + padded(21'837) + "\"\r\n";
        QTest::newRow("colour_command_one_byte_longer_than_a_full_file")
            << fullFile << 0 << QByteArrayList{"16777215", "255", "255", "255"};
        // Here the written file stays inside the bound, so abc, the long red text and the others
        // are kept as they were.
        QTest::newRow("texts_kept_where_they_fit")
            << "0,abc," + red + ",0255" << 3 << QByteArrayList{"0", "abc", red, "16777215"};
    }
    void writtenFileReadsBackToTheSameColours() {
        QFETCH(QByteArray, input);
        QFETCH(int, commandField);
        QFETCH(QByteArrayList, writtenTexts);
        // Only inputs the reader reads whole are in the table, so the colours read are all of the
        // file's.
        QVERIFY(input.size() <= qsizetype(maxSettingsReadBytes));
        ColourSettings settings = readSettings(bytesOf(input));
        if (commandField >= 0)
            settings.setColour(static_cast<SettingsField>(commandField), 16777215);

        const std::string written = settingsFileBytes(settings);

        // Whatever the writer makes must fit the bound, or reading it back would cut the last
        // field.
        QVERIFY(written.size() <= maxSettingsReadBytes);
        const ColourSettings again = readSettings(written);
        QCOMPARE(show(again), show(fieldsOf(writtenTexts)));
        for (const SettingsField field : settingsFields)
            QCOMPARE(again.colour(field), settings.colour(field));
    }

    void writesExampleFileByteForByte() {
        ColourSettings settings;
        settings.setColour(SettingsField::KeyBack, 255);
        settings.setColour(SettingsField::FieldBack, 16777215);
        settings.setColour(SettingsField::FieldText, 0);
        settings.setColour(SettingsField::WindowBack, 12632256);

        const QByteArray bytes = QByteArray::fromStdString(settingsFileBytes(settings));
        // Four quoted lines of 7, 12, 5 and 12 bytes: 36.
        QCOMPARE(bytes.size(), 36);
        // The start is checked in hex as well as against the literal.
        QCOMPARE(bytes.left(7), QByteArray::fromHex("22323535220D0A"));
        QCOMPARE(bytes, QByteArray("\"255\"\r\n\"16777215\"\r\n\"0\"\r\n\"12632256\"\r\n"));
    }

    void roundTrip_data() {
        QTest::addColumn<QByteArrayList>("texts");
        QTest::newRow("colours") << QByteArrayList{"255", "16777215", "0", "12632256"};
        QTest::newRow("texts_kept_unchanged") << QByteArrayList{"0255", "-1", " 7 ", "1,5"};
        QTest::newRow("empty_texts") << QByteArrayList{"", "", "", ""};
        QTest::newRow("line_ends_inside") << QByteArrayList{"a\r\nb", "\r", "\n\n", "x\ry"};
        QTest::newRow("quotes_from_unquoted_fields")
            << QByteArrayList{"a\"b", "a\"", "1\"\"2", "3"};
        // Files of exactly as many bytes as the reader reads.
        QTest::newRow("longest_texts") << QByteArrayList{
            QByteArray(int(maxSettingsReadBytes) - 4 * 4 - 3, '7'), "1", "2", "3"};
        // Each text is an a followed by bound / 4 - 4 quotes, so it begins unquoted and its quotes
        // must come back as text.
        QTest::newRow("longest_texts_with_quotes")
            << QByteArrayList(4, "a" + QByteArray(int(maxSettingsReadBytes / 4) - 4, '"'));
        // Read from a file whose first field follows a blank line.
        QTest::newRow("bare_first_text_with_mark_bytes")
            << QByteArrayList{"\xEF\xBB\xBF\"1", "2", "3", "4"};
        QTest::newRow("binary_bytes") << QByteArrayList{
            raw("\x00"), QByteArray("\xff\xfe"), QByteArray("\x01,\t"), QByteArray("\xd0\xb6")};
    }

    void roundTrip() {
        QFETCH(QByteArrayList, texts);
        const ColourSettings written = fieldsOf(texts);

        const ColourSettings read = readSettings(settingsFileBytes(written));
        QCOMPARE(show(read), show(written));
        for (std::size_t i = 0; i < settingsFieldCount; ++i) {
            const auto field = static_cast<SettingsField>(i);
            QCOMPARE(read.colour(field), written.colour(field));
        }
    }

    // A field the file lacked is written as an empty text: no colour, as before.
    void missingFieldsWrittenEmpty() {
        // Only KeyBack is in this file; the other three are missing.
        ColourSettings settings = readSettings("\"65280\"\r\n");
        QCOMPARE(settings.colour(SettingsField::FieldBack), std::nullopt);
        // Missing fields are written as empty quoted lines, so the file always has four lines.
        QCOMPARE(settingsFileBytes(settings), std::string("\"65280\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n"));

        const ColourSettings again = readSettings(settingsFileBytes(settings));
        QCOMPARE(again.text(SettingsField::KeyBack), std::optional<std::string>("65280"));
        for (auto field :
             {SettingsField::FieldBack, SettingsField::FieldText, SettingsField::WindowBack}) {
            // Read back, the fields are present as empty texts rather than missing, and still give
            // no colour.
            QCOMPARE(again.text(field), std::optional<std::string>(""));
            QCOMPARE(again.colour(field), std::nullopt);
        }
    }

    // "0255" paints 255 and stays "0255" until its own command replaces it;
    // a command rewrites the file as four quoted lines.
    void fieldTextKeptUntilReplaced_data() {
        QTest::addColumn<QByteArray>("red");
        QTest::newRow("leading_zero") << QByteArray("0255");
        QTest::newRow("thousand_leading_zeros") << QByteArray(1022, '0') + "255";
    }
    void fieldTextKeptUntilReplaced() {
        QFETCH(QByteArray, red);
        // Fields are 0255, the blank-trimmed 16777215, abc, then 0 after a skipped blank line; the
        // quoted line after it is a fifth field and is ignored.
        ColourSettings settings =
            readSettings(red.toStdString() + ", 16777215 ,abc\n\n0\n\"junk after\"\n");
        QCOMPARE(settings.colour(SettingsField::KeyBack), std::optional<ColourValue>(255));
        QCOMPARE(settings.colour(SettingsField::FieldText), std::nullopt);

        settings.setColour(SettingsField::WindowBack, 65280);
        // Setting WindowBack rewrites every field quoted, yet KeyBack keeps its own text rather
        // than 255.
        QCOMPARE(settingsFileBytes(settings),
                 "\"" + red.toStdString() + "\"\r\n\"16777215\"\r\n\"abc\"\r\n\"65280\"\r\n");

        // Its own command replaces the text with the plain digits of the colour.
        settings.setColour(SettingsField::KeyBack, 255);
        QCOMPARE(settings.text(SettingsField::KeyBack), std::optional<std::string>("255"));
    }

    void colourFromText_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<qint64>("colour");  // -1: no colour
        QTest::newRow("red") << QByteArray("255") << qint64(255);
        QTest::newRow("zero") << QByteArray("0") << qint64(0);
        QTest::newRow("white") << QByteArray("16777215") << qint64(16777215);
        QTest::newRow("leading_zero") << QByteArray("0255") << qint64(255);
        QTest::newRow("many_leading_zeros")
            << QByteArray("000000000000000000000016777215") << qint64(16777215);
        // Colours run from 0 to 16777215; one more is no colour.
        QTest::newRow("above_white") << QByteArray("16777216") << qint64(-1);
        QTest::newRow("huge") << QByteArray("99999999999999999999999999") << qint64(-1);
        QTest::newRow("empty") << QByteArray("") << qint64(-1);
        QTest::newRow("negative") << QByteArray("-1") << qint64(-1);
        QTest::newRow("plus_sign") << QByteArray("+255") << qint64(-1);
        QTest::newRow("blank_inside") << QByteArray(" 255") << qint64(-1);
        QTest::newRow("decimal_point") << QByteArray("255.0") << qint64(-1);
        QTest::newRow("exponent") << QByteArray("1e3") << qint64(-1);
        QTest::newRow("hex") << QByteArray("0xFF") << qint64(-1);
        QTest::newRow("letters") << QByteArray("abc") << qint64(-1);
        // Digits followed by a zero byte are no colour: the whole text must be digits.
        QTest::newRow("nul_after_digits") << raw("255\0") << qint64(-1);
    }

    void colourFromText() {
        QFETCH(QByteArray, text);
        QFETCH(qint64, colour);
        // A negative colour in the table means nullopt.
        const auto expected = colour < 0 ? std::nullopt : std::optional<ColourValue>(colour);
        QCOMPARE(::colourFromText(bytesOf(text)), expected);
    }

    void colourToText_data() {
        QTest::addColumn<uint>("colour");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("black") << 0u << QByteArray("0");
        QTest::newRow("red") << 255u << QByteArray("255");
        QTest::newRow("blue") << 16711680u << QByteArray("16711680");
        QTest::newRow("white") << 16777215u << QByteArray("16777215");
    }

    void colourToText() {
        QFETCH(uint, colour);
        QFETCH(QByteArray, text);
        QCOMPARE(QByteArray::fromStdString(::colourToText(colour)), text);
        QCOMPARE(::colourFromText(bytesOf(text)), std::optional<ColourValue>(colour));
    }

    void channels() {
        const ColourValue orange = colourFromRgb(255, 128, 0);
        // Red sits in the lowest byte, green in the next and blue in the third: 255 + 128 * 256 is
        // 0x80FF.
        QCOMPARE(orange, ColourValue(0x000080FF));
        QCOMPARE(redOf(orange), 255);
        QCOMPARE(greenOf(orange), 128);
        QCOMPARE(blueOf(orange), 0);
        // 16711680 is 255 * 65536, so all of it is blue.
        QCOMPARE(blueOf(16711680), 255);
    }

    // The file delivered beside the program holds four colours in exactly
    // the form the program writes.
    void deliveredFile() {
        // NUMIRA_SOURCE_DIR must be defined by the build as the source tree's folder.
        QFile file(QStringLiteral(NUMIRA_SOURCE_DIR "/resources/NMR.dat"));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
        const std::string bytes = file.readAll().toStdString();

        const ColourSettings settings = readSettings(bytes);
        for (std::size_t i = 0; i < settingsFieldCount; ++i)
            QVERIFY(settings.colour(static_cast<SettingsField>(i)).has_value());
        // Writing the read settings gives the delivered file back byte for byte, so it is already
        // in the writer's form.
        QCOMPARE(settingsFileBytes(settings), bytes);
    }
};

// Runs the tests without making a QApplication.
QTEST_APPLESS_MAIN(TestSettingsFormat)
#include "tst_settings_format.moc"
