// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "support/desktop_font.h"
#include "support/keypad_driver.h"
#include "support/settings_folders.h"
#include "support/warnings.h"
#include "support/widget_test_fixture.h"
#include "ui/designed_look.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QHash>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QtTest>

#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

// A desktop theme reloaded while the program runs.
enum class ThemeReload {
    // Sets the dark palette on the application first and then on each existing widget, so widgets
    // that hold a palette of their own are overwritten too.
    PaletteOnEveryWidget,  // as qt6ct does: the application's palette, then every widget's
    // Only the application's palette changes; widgets whose palette was set explicitly keep it
    // under Qt's propagation rules.
    ApplicationPalette,
    // Swaps the application style for the "Windows" style; QApplication owns the new style.
    Style,
    // A larger font set on the application and then on each existing widget.
    FontOnEveryWidget,
};
// Registers the enum with Qt's meta-type system, which QTest::addColumn<ThemeReload> requires.
Q_DECLARE_METATYPE(ThemeReload)

// What the main window looks like, measured on its pixels: the keys' faces
// and captions under a light and a dark desktop, and the designed fonts under
// a desktop font of another size.
class TestLook : public QObject {
    Q_OBJECT

    // A window whose settings give the keys the colour keyColour (decimal, as
    // in NMR.dat) and the delivered colours to everything else.
    struct Fixture {
        // Declared before window, so the settings folders exist before the window reads them and
        // are destroyed only after the window is.
        Folders folders;
        // Optional so that the window is built only after the settings file has been written,
        // which the constructor's order depends on.
        std::optional<MainWindow> window;
        explicit Fixture(const QString& keyColour) {
            // Writes four quoted CRLF-terminated lines, the first being the key colour under test;
            // a failed write aborts the whole run, not just the row.
            if (!putFile(folders.programFile(),
                         "\"" + keyColour.toLatin1() +
                             "\"\r\n\"12648447\"\r\n\"255\"\r\n\"14871020\"\r\n"))
                qFatal("cannot write NMR.dat");
            window.emplace(folders.file());
            window->show();
            // Grabs taken before the window is exposed would not show its painted pixels, hence
            // the fatal stop.
            if (!QTest::qWaitForWindowExposed(&*window))
                qFatal("window not exposed");
        }
        QWidget* control(const QString& name) const {
            // Looks the control up by object name anywhere under the window; a missing name is
            // fatal because each later grab needs the widget.
            auto* control = window->findChild<QWidget*>(name);
            if (!control)
                qFatal("no control named %s", qPrintable(name));
            return control;
        }
        QWidget* control(Key key) const { return keyButton(*window, key); }
        // The control as it shows in the window, over whatever lies behind it.
        QImage shot(const QString& name) { return shot(control(name)); }
        QImage shot(const QWidget* shown) {
            // Grabs from the window, not the widget, so parents' painting behind a transparent
            // control is part of the image; the rectangle is the widget's own area mapped to
            // window coordinates.
            return window->grab(QRect(shown->mapTo(&*window, QPoint(0, 0)), shown->size()))
                .toImage();
        }
    };

    // A desktop theme's dark palette, such as qt6ct's "darker".
    static QPalette darkPalette() {
        QPalette dark(QColor(53, 53, 53));
        dark.setColor(QPalette::Window, QColor(53, 53, 53));
        dark.setColor(QPalette::WindowText, Qt::white);
        dark.setColor(QPalette::Base, QColor(35, 35, 35));
        dark.setColor(QPalette::Text, Qt::white);
        dark.setColor(QPalette::Button, QColor(53, 53, 53));
        dark.setColor(QPalette::ButtonText, Qt::white);
        return dark;
    }

    // Sets the desktop's palette until the guard goes.
    [[nodiscard]] static auto desktopPalette(bool dark) {
        // Captured before any change, so the guard restores whatever palette the test started with
        // even when dark is false and nothing was set.
        const QPalette before = QApplication::palette();
        if (dark)
            QApplication::setPalette(darkPalette());
        return qScopeGuard([before] { QApplication::setPalette(before); });
    }

    // The colour most of the key's face shows, inside its rim.
    static QColor faceOf(const QImage& key) {
        QHash<QRgb, int> counts;
        // Skips a 3-pixel border on each side so the rim and bevel do not count; an image 6 pixels
        // or less in either direction leaves counts empty and yields black.
        for (int y = 3; y < key.height() - 3; ++y)
            for (int x = 3; x < key.width() - 3; ++x)
                ++counts[key.pixel(x, y)];
        // counts.value of a colour not in the hash is 0, so starting at 0 works even when black is
        // absent; on a tie the colour met first in hash order wins.
        QRgb most = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > counts.value(most))
                most = it.key();
        return QColor(most);
    }

    // Relative luminance of an sRGB colour: each channel is linearised, then weighted, giving 0
    // for black and 1 for white.
    static double luminance(const QColor& c) {
        auto linear = [](double v) {
            v /= 255;
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
    }
    // The ratio runs from 1 for equal colours to 21 for black against white. Worked example: mid
    // grey 128 linearises to about 0.216, so it gives (0.216+0.05)/0.05 ≈ 5.3 against black but
    // 1.05/0.266 ≈ 3.95 against white.
    static double contrast(const QColor& a, const QColor& b) {
        const double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    }

    // The caption's contrast with the face: its strongest pixel against the
    // colour most of the face shows. A status panel's text counts as a caption.
    static double captionContrast(const QImage& key) {
        const QColor face = faceOf(key);
        // Starts at 1, the ratio of the face with itself, and takes the maximum over the interior,
        // so antialiased edge pixels cannot lower the result.
        double best = 1;
        for (int y = 3; y < key.height() - 3; ++y)
            for (int x = 3; x < key.width() - 3; ++x)
                best = std::max(best, contrast(face, QColor(key.pixel(x, y))));
        return best;
    }

    // Reloads the desktop theme in one of the ways a reload reaches the
    // program; undone when the guard goes.
    [[nodiscard]] static auto reloadTheme(ThemeReload reload) {
        // Captured before the switch, so the guard puts back the palette and font from before the
        // reload.
        const QPalette palette = QApplication::palette();
        const QFont font = QApplication::font();
        switch (reload) {
            case ThemeReload::PaletteOnEveryWidget:
                QApplication::setPalette(darkPalette());
                for (QWidget* widget : QApplication::allWidgets())
                    widget->setPalette(darkPalette());
                break;
            case ThemeReload::ApplicationPalette:
                QApplication::setPalette(darkPalette());
                break;
            case ThemeReload::Style:
                // Ownership of the created style passes to QApplication.
                QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
                break;
            case ThemeReload::FontOnEveryWidget: {
                // Starts from the current application font so that only the size differs.
                QFont large = font;
                large.setPointSizeF(14);
                QApplication::setFont(large);
                for (QWidget* widget : QApplication::allWidgets())
                    widget->setFont(large);
                break;
            }
        }
        // Every way of reloading is undone the same way: the Fusion style, then the saved palette
        // and font, whichever case ran.
        return qScopeGuard([palette, font] {
            QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
            QApplication::setPalette(palette);
            QApplication::setFont(font);
        });
    }

    // Set up once for the whole run. The local Fixture each test function builds shadows this
    // member inside those functions.
    UiTestFixture fixture;

private Q_SLOTS:
    void initTestCase() { QVERIFY(fixture.setUp()); }
    void cleanupTestCase() { fixture.tearDown(); }
    // Runs before every test function and every data row.
    void init() { failOnAnyWarningButSizeHints(); }

    void keyFaceIsFlatInItsColour_data() {
        QTest::addColumn<Key>("key");
        QTest::addColumn<QString>("keyColour");
        QTest::addColumn<bool>("darkDesktop");
        QTest::addColumn<QColor>("face");
        // Key colour 255 gives a pure red face; the dark-desktop row checks that the desktop
        // palette does not tint a coloured key.
        QTest::newRow("digit_pure_red") << Key::Digit5 << "255" << false << QColor(255, 0, 0);
        QTest::newRow("digit_pure_red_dark_desktop")
            << Key::Digit5 << "255" << true << QColor(255, 0, 0);
        QTest::newRow("digit_delivered_pale_blue")
            << Key::Digit7 << "15918812" << false << QColor(220, 230, 242);
        QTest::newRow("digit_white") << Key::Digit0 << "16777215" << false << QColor(255, 255, 255);
        QTest::newRow("separator_black") << Key::Separator << "0" << true << QColor(0, 0, 0);
        QTest::newRow("separator_mid_grey")
            << Key::Separator << "8421504" << false << QColor(128, 128, 128);
        // Clear, Back and Equals keep their designed colours whatever the key colour setting says.
        QTest::newRow("clear_designed") << Key::Clear << "255" << false << QColor(255, 192, 128);
        QTest::newRow("back_designed") << Key::Back << "255" << true << QColor(255, 128, 0);
        // No key is clicked in this test, so the memory keys are measured in the state the window
        // opens in.
        QTest::newRow("memory_store_disabled")
            << Key::MemoryStore << "255" << false << QColor(128, 255, 128);
        QTest::newRow("memory_recall_dark_desktop")
            << Key::MemoryRecall << "255" << true << QColor(128, 255, 128);
        QTest::newRow("equals_designed") << Key::Equals << "255" << false << QColor(255, 224, 192);
    }
    void keyFaceIsFlatInItsColour() {
        QFETCH(Key, key);
        QFETCH(QString, keyColour);
        QFETCH(bool, darkDesktop);
        QFETCH(QColor, face);
        // The guard is declared before the window, so the window is destroyed before the desktop
        // palette is restored.
        const auto palette = desktopPalette(darkDesktop);
        Fixture fixture(keyColour);

        const QColor shown = faceOf(fixture.shot(fixture.control(key)));
        // Compares each channel through a member-function pointer, allowing 3 levels of difference
        // for rounding in the painted face.
        for (auto channel : {&QColor::red, &QColor::green, &QColor::blue})
            QVERIFY2(std::abs((shown.*channel)() - (face.*channel)()) <= 3,
                     qPrintable(shown.name() + u" shown for "_s + face.name()));
    }

    void captionStandsOutFromTheFace_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("keyColour");
        QTest::addColumn<bool>("darkDesktop");
        // Every row is added once under a light desktop and once under a dark one, with the
        // desktop's name as the row suffix.
        for (const bool dark : {false, true}) {
            const char* desktop = dark ? "dark" : "light";
            auto row = [&](const char* name, const QString& key, const char* keyColour) {
                QTest::addRow("%s_%s", name, desktop) << key << keyColour << dark;
            };
            row("digit_delivered", designName(Key::Digit2), "15918812");
            row("digit_white", designName(Key::Digit2), "16777215");
            row("digit_black", designName(Key::Digit2), "0");
            // Mid grey is the hard case: black text reaches about 5.3 against it but white only
            // about 3.95, below the 4.5 the test asks for.
            row("digit_mid_grey", designName(Key::Digit2), "8421504");
            row("separator_mid_grey", designName(Key::Separator), "8421504");
            row("clear", designName(Key::Clear), "0");
            row("back", designName(Key::Back), "0");
            row("memory_erase", designName(Key::MemoryErase), "0");
            row("equals", designName(Key::Equals), "0");
            row("ordinary_key", designName(Key::Reciprocal), "0");
            // Status panels are looked up by object name, not by key, and measured like key faces.
            row("memory_panel", QStringLiteral("memoryPanel"), "0");
            row("decimal_mode_panel", QStringLiteral("decimalModePanel"), "0");
        }
    }
    void captionStandsOutFromTheFace() {
        QFETCH(QString, control);
        QFETCH(QString, keyColour);
        QFETCH(bool, darkDesktop);
        const auto palette = desktopPalette(darkDesktop);
        Fixture fixture(keyColour);
        // 5 into the memory: every key enabled.
        click(*fixture.window, {Key::Digit5, Key::MemoryStore});
        QVERIFY(fixture.control(control)->isEnabled());

        const double ratio = captionContrast(fixture.shot(control));
        // 4.5 is the WCAG minimum contrast for normal text; on failure the measured ratio is shown
        // to two decimals.
        QVERIFY2(ratio >= 4.5, qPrintable(QString::number(ratio, 'f', 2)));
    }

    // What the window shows after the theme reload: the face of each designed
    // element as painted, its caption's colour and its font.
    void designedLookSurvivesAThemeReload_data() {
        QTest::addColumn<ThemeReload>("reload");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QColor>("face");
        QTest::addColumn<QPalette::ColorRole>("captionRole");
        QTest::addColumn<QColor>("caption");
        QTest::addColumn<qreal>("points");
        const QColor red(255, 0, 0);
        const QColor settingsYellow(255, 255, 192);
        // The designed window colour is the expected face for ordinary keys, the check box, the
        // status panel and the client area.
        const QColor windowFace = designed::palette().color(QPalette::Window);
        const std::pair<ThemeReload, const char*> reloads[] = {
            {ThemeReload::PaletteOnEveryWidget, "palette_on_every_widget"},
            {ThemeReload::ApplicationPalette, "application_palette"},
            {ThemeReload::Style, "style"},
            {ThemeReload::FontOnEveryWidget, "font_on_every_widget"},
        };
        for (const auto& [reload, name] : reloads) {
            // Returns a pointer because QTest::addRow returns a reference, which an auto-deduced
            // lambda return type would try to copy; the callers dereference it before streaming.
            auto row = [&](const char* what) { return &QTest::addRow("%s_%s", what, name); };
            *row("digit_key") << reload << designName(Key::Digit5) << QColor(220, 230, 242)
                              << QPalette::ButtonText << QColor(Qt::black) << 8.0;
            *row("clear_key") << reload << designName(Key::Clear) << QColor(255, 192, 128)
                              << QPalette::ButtonText << QColor(Qt::black) << 8.0;
            *row("ordinary_key") << reload << designName(Key::Reciprocal) << windowFace
                                 << QPalette::ButtonText << QColor(Qt::black) << 8.0;
            *row("display") << reload << "txt1" << settingsYellow << QPalette::Text << red << 18.0;
            *row("tape") << reload << "List1" << settingsYellow << QPalette::Text << red << 9.75;
            *row("check_box") << reload << "Check1" << windowFace << QPalette::WindowText << red
                              << 9.75;
            *row("status_panel") << reload << "memoryPanel" << windowFace << QPalette::WindowText
                                 << QColor(Qt::black) << 8.0;
            *row("window") << reload << "client" << QColor(236, 233, 226) << QPalette::WindowText
                           << QColor(Qt::black) << 8.0;
        }
    }
    void designedLookSurvivesAThemeReload() {
        QFETCH(ThemeReload, reload);
        QFETCH(QString, control);
        QFETCH(QColor, face);
        QFETCH(QPalette::ColorRole, captionRole);
        QFETCH(QColor, caption);
        QFETCH(qreal, points);
        // The tape and display are filled only by clicking, so the window's settings alone do not
        // affect their faces here.
        Fixture fixture(QStringLiteral("15918812"));
        // Something on the tape, so that its face shows around a line.
        click(*fixture.window, {Key::Digit5});
        const auto undo = reloadTheme(reload);
        // Delivers the palette, style and font change events before the grab, so the shot shows
        // the reloaded state.
        QCoreApplication::processEvents();

        // The window's face shows in the strip above the display.
        QImage shot = fixture.shot(control);
        if (control == u"client")
            shot = shot.copy(0, 0, shot.width(), 16);
        const QColor shown = faceOf(shot);
        for (auto channel : {&QColor::red, &QColor::green, &QColor::blue})
            QVERIFY2(std::abs((shown.*channel)() - (face.*channel)()) <= 3,
                     qPrintable(shown.name() + u" shown for "_s + face.name()));
        const QWidget* widget = fixture.control(control);
        // Besides the painted face, the widget's own palette and font are checked, so a reload
        // that changes them without a repaint still fails.
        QCOMPARE(widget->palette().color(captionRole), caption);
        // QCOMPARE on floating-point values compares fuzzily, so 9.75 matches a size that came
        // back through point-size rounding.
        QCOMPARE(widget->font().pointSizeF(), points);
    }

    // Menus and Qt's dialogs are the desktop's: the reload reaches them.
    void menusFollowTheDesktop() {
        Fixture fixture(QStringLiteral("15918812"));
        const auto undo = reloadTheme(ThemeReload::PaletteOnEveryWidget);
        // Unlike the designed widgets, the menu bar must end up with the dark desktop's window
        // colour.
        QCOMPARE(fixture.window->menuBar()->palette().color(QPalette::Window),
                 darkPalette().color(QPalette::Window));
    }

    // A graphical key's rim and bevel are as wide on every side, at 1x and
    // on a HiDPI screen.
    void keyRimIsEvenAtAnyScale_data() {
        QTest::addColumn<qreal>("scale");
        QTest::newRow("1x") << 1.0;
        QTest::newRow("2x") << 2.0;
        QTest::newRow("3x") << 3.0;
    }
    void keyRimIsEvenAtAnyScale() {
        QFETCH(qreal, scale);
        Fixture fixture(QStringLiteral("15918812"));
        QPushButton* key = keyButton(*fixture.window, Key::Digit5);
        // Multiplying the QSize by the scale gives the image in device pixels; the device pixel
        // ratio then lets the style paint in logical coordinates.
        QImage image((key->size() * scale), QImage::Format_RGB32);
        image.setDevicePixelRatio(scale);
        QStyleOptionButton option;
        option.initFrom(key);
        option.text = key->text();
        {
            QPainter painter(&image);
            // Painting only the push-button control, directly into the image, measures the style's
            // drawing without the window behind it.
            key->style()->drawControl(QStyle::CE_PushButton, &option, &painter, key);
        }
        const QRgb face = faceOf(image).rgb();
        // The device pixels from each edge to the face, across the middle.
        auto toFace = [&](QPoint from, QPoint step) {
            int count = 0;
            // Counts pixels that are not exactly the face colour, stopping at the face or at the
            // image's edge, so a face that is never reached yields the full length.
            for (QPoint p = from; image.rect().contains(p) && image.pixel(p) != face; p += step)
                ++count;
            return count;
        };
        // A quarter of the width keeps the vertical scan clear of the centred caption, whose
        // pixels would end the count early.
        const int midX = image.width() / 4;  // left of the caption
        const int midY = image.height() / 2;
        const int left = toFace({0, midY}, {1, 0});
        const int right = toFace({image.width() - 1, midY}, {-1, 0});
        const int top = toFace({midX, 0}, {0, 1});
        const int bottom = toFace({midX, image.height() - 1}, {0, -1});
        // The rim and bevel together are expected to be 2 logical pixels, so 4 device pixels at 2x
        // and 6 at 3x, the same on all four sides.
        QCOMPARE(left, qRound(2 * scale));
        QCOMPARE(right, left);
        QCOMPARE(top, left);
        QCOMPARE(bottom, left);
    }

    // The desktop's font changed while the program runs: the window takes the
    // menu bar's new height, so that the status bar stays at its foot, right
    // under the client area, with no band of the desktop's colour above it and
    // no key pushed against it.
    void heightFollowsTheMenuBarAtRunTime_data() {
        QTest::addColumn<qreal>("atStart");
        QTest::addColumn<qreal>("later");
        QTest::newRow("14_pt_to_9_pt") << 14.0 << 9.0;
        QTest::newRow("9_pt_to_14_pt") << 9.0 << 14.0;
    }
    void heightFollowsTheMenuBarAtRunTime() {
        QFETCH(qreal, atStart);
        QFETCH(qreal, later);
        // Made before the Fixture, so the window opens under the starting desktop font.
        const DesktopFont startFont(atStart);
        Fixture fixture(u"15918812"_s);
        MainWindow& window = *fixture.window;
        const int startHeight = window.height();
        const DesktopFont laterFont(later);
        // Polls until the height changes, because the new font reaches the window through events,
        // not at once.
        QTRY_VERIFY(window.height() != startHeight);
        // bottom() is y + height - 1, so equality with height - 1 means the status bar's last row
        // is the window's last row.
        QTRY_COMPARE(window.statusBar()->geometry().bottom(), window.height() - 1);
        // Each bar starts on the row after the one above it ends, leaving no gap or overlap
        // between menu bar, client area and status bar.
        QCOMPARE(window.statusBar()->y(), window.centralWidget()->geometry().bottom() + 1);
        QCOMPARE(window.centralWidget()->y(), window.menuBar()->geometry().bottom() + 1);
    }

    void designedFontsFitWhateverTheDesktopFont_data() {
        QTest::addColumn<qreal>("desktopPoints");
        QTest::newRow("9_pt") << 9.0;
        QTest::newRow("14_pt") << 14.0;
    }
    void designedFontsFitWhateverTheDesktopFont() {
        QFETCH(qreal, desktopPoints);
        const DesktopFont desktop(desktopPoints);
        Fixture fixture(u"15918812"_s);

        // Every push button under the central widget is checked, not only the keys listed in other
        // tests.
        for (QPushButton* key : fixture.window->centralWidget()->findChildren<QPushButton*>()) {
            QStyleOptionButton option;
            option.initFrom(key);
            const QRect room =
                key->style()->subElementRect(QStyle::SE_PushButtonContents, &option, key);
            const QFontMetrics metrics = key->fontMetrics();
            QVERIFY2(metrics.horizontalAdvance(key->text()) <= room.width() &&
                         metrics.height() <= room.height(),
                     qPrintable(key->objectName() + u" clipped"_s));
        }
        // The check box is known by object name, so the static_cast relies on Check1 being a
        // QCheckBox.
        auto* box = static_cast<QCheckBox*>(fixture.control(u"Check1"_s));
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        QVERIFY2(box->fontMetrics().horizontalAdvance(box->text()) <= room.width(),
                 "the check box's caption is cut short");
        // Status bar panels are checked against their contents rectangle, which excludes their
        // frame, in both height and width.
        for (QLabel* panel : fixture.window->statusBar()->findChildren<QLabel*>()) {
            const QFontMetrics metrics = panel->fontMetrics();
            QVERIFY2(metrics.height() <= panel->contentsRect().height(),
                     qPrintable(panel->objectName() + u" cut vertically"_s));
            QVERIFY2(metrics.horizontalAdvance(panel->text()) <= panel->contentsRect().width(),
                     qPrintable(panel->objectName() + u" cut short"_s));
        }
    }
};

QTEST_MAIN(TestLook)
#include "tst_look.moc"
