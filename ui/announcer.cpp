// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "ui/announcer.h"

#include "ui/qt_text.h"
#include "ui/user_messages.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
namespace {

// An unseen widget that assistive technology knows as a notification named
// by the text it carries. Shown, it tells the bridge that a notification
// appeared, which Orca speaks whatever has the focus.
constexpr auto notificationName = u"announcement";

// Makes the child whose object name notificationFactory matches. It has no size and takes neither
// the focus nor the mouse, so only its accessible name and its showing reach the user.
QWidget* newNotification(QWidget* parent) {
    auto* notification = new QWidget(parent);
    notification->setObjectName(QString::fromUtf16(notificationName));
    notification->setFocusPolicy(Qt::NoFocus);
    notification->setAttribute(Qt::WA_TransparentForMouseEvents);
    notification->setGeometry(0, 0, 0, 0);
    notification->hide();
    return notification;
}

// Gives the widget the Notification role in place of the role a plain widget would get.
class NotificationAccessible : public QAccessibleWidget {
public:
    explicit NotificationAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Notification) {}
};

// Qt asks each installed factory for a widget's interface. Returning nullptr leaves every other
// object to Qt's own interfaces, so only the announcement widget is turned into a notification.
QAccessibleInterface* notificationFactory(const QString& className, QObject* object) {
    if (className == u"QWidget" && object->objectName() == notificationName)
        return new NotificationAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

}  // namespace
#endif

Announcer::Announcer(QWidget* window) : QObject(window), window(window) {
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // A function-local static is initialised once per process, so the factory is installed once
    // however many announcers are built.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(notificationFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    // Parented to window, which then owns it and deletes it with itself.
    notification = newNotification(window);
#endif
}

void Announcer::say(const QString& text) {
    // An empty text neither emits said nor reaches the screen reader.
    if (text.isEmpty())
        return;
    // Emitted before the isActive check, so listeners get every text even when no screen reader is
    // running.
    Q_EMIT said(text);
    if (!QAccessible::isActive())
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(window, text);
    QAccessible::updateAccessibility(&event);
#else
    // show() on a widget that is already visible does nothing. Hiding first makes each call a
    // fresh appearance, even when the same text repeats. The name is set while the widget is
    // hidden, so it already carries the new text when it appears.
    notification->hide();
    notification->setAccessibleName(text);
    notification->show();
#endif
}

void Announcer::sayAfterPress(Key key, PressOutcome outcome, const CalculatorState& state,
                              bool focusedDisplayRewritten) {
    // The display is left as it was: said as it stands, it would pass for a result.
    if (outcome != PressOutcome::Done) {
        say(noResultText());
        return;
    }
    switch (key) {
        case Key::Equals:
        case Key::Square:
        case Key::Cube:
        case Key::Reciprocal:
        case Key::SquareRoot:
        case Key::ChangeSign:
        case Key::Pi:
        case Key::MemoryRecall:
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
            // Orca 43 speaks the focused display's new text itself, so saying it here would repeat
            // it.
            if (focusedDisplayRewritten)
                return;
#else
            Q_UNUSED(focusedDisplayRewritten);
#endif
            say(toQString(state.display));
            return;
        // These keys leave the display as it was; only the memory changed, so that is what gets
        // said.
        case Key::MemoryStore:
        case Key::MemoryErase:
            say(memoryStateText(state));
            return;
        // What the user typed or reads on the key: a screen reader has said it.
        case Key::Digit0:
        case Key::Digit1:
        case Key::Digit2:
        case Key::Digit3:
        case Key::Digit4:
        case Key::Digit5:
        case Key::Digit6:
        case Key::Digit7:
        case Key::Digit8:
        case Key::Digit9:
        case Key::Separator:
        case Key::Back:
        case Key::Clear:
        case Key::Multiply:
        case Key::Divide:
        case Key::Add:
        case Key::Subtract:
        case Key::Percent:
        case Key::Power:
        case Key::ClearTape:
            return;
    }
}

void Announcer::sayPasted(const CalculatorState& state, bool focusedDisplayRewritten) {
    // Routed as a completed MR so a pasted number gets the same treatment, including the skip when
    // the focused display was rewritten.
    sayAfterPress(Key::MemoryRecall, PressOutcome::Done, state, focusedDisplayRewritten);
}

void Announcer::sayDecimalMode(DecimalMode mode) {
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // From Qt 6.8 the screen reader presents the box's new name itself, so nothing is said there.
    say(decimalModeCaption(mode));
#else
    Q_UNUSED(mode);
#endif
}
