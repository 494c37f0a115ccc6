// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "ui/announcer.h"

#include "ui/form_design.h"
#include "ui/qt_text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
namespace {

// An unseen widget that assistive technology knows as a notification named
// by the text it carries. Shown, it tells the bridge that a notification
// appeared, which Orca speaks whatever has the focus.
constexpr auto notificationName = u"announcement";

QWidget* newNotification(QWidget* parent) {
    auto* notification = new QWidget(parent);
    notification->setObjectName(QString::fromUtf16(notificationName));
    notification->setFocusPolicy(Qt::NoFocus);
    notification->setAttribute(Qt::WA_TransparentForMouseEvents);
    notification->setGeometry(0, 0, 0, 0);
    notification->hide();
    return notification;
}

class NotificationAccessible : public QAccessibleWidget {
public:
    explicit NotificationAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Notification) {}
};

QAccessibleInterface* notificationFactory(const QString& className, QObject* object) {
    if (className == u"QWidget" && object->objectName() == notificationName)
        return new NotificationAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

}  // namespace
#endif

QString memoryStateText(const CalculatorState& state) {
    if (state.memory.empty())
        return toQString(changingCaptions.memoryEmptyPanel);
    return toQString(changingCaptions.memoryHeldPanel) + toQString(state.memory);
}

QString copiedText(const QString& text) {
    return QStringLiteral("Копирано: ") + (text.isEmpty() ? QStringLiteral("празно") : text);
}

QString decimalModeCaption(DecimalMode mode) {
    return toQString(mode == DecimalMode::Point ? changingCaptions.pointModeBox
                                                : changingCaptions.commaModeBox);
}

Announcer::Announcer(QWidget* window) : QObject(window), window(window) {
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(notificationFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    notification = newNotification(window);
#endif
}

void Announcer::say(const QString& text) {
    if (text.isEmpty())
        return;
    said = text;
    if (!QAccessible::isActive())
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(window, text);
    QAccessible::updateAccessibility(&event);
#else
    notification->hide();
    notification->setAccessibleName(text);
    notification->show();
#endif
}

void Announcer::sayAfterPress(Key key, const CalculatorState& state, bool displayFocused) {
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
            if (displayFocused)
                return;
#else
            Q_UNUSED(displayFocused);
#endif
            say(toQString(state.display));
            return;
        case Key::MemoryStore:
        case Key::MemoryErase:
            say(memoryStateText(state));
            return;
        default:
            return;
    }
}

void Announcer::sayPasted(const CalculatorState& state, bool displayFocused) {
    sayAfterPress(Key::MemoryRecall, state, displayFocused);
}

void Announcer::sayDecimalMode(DecimalMode mode) {
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    say(decimalModeCaption(mode));
#else
    Q_UNUSED(mode);
#endif
}
