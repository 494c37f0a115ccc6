// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "ui/status_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

// The layout belongs to no widget, so nothing places it on its own; placePanels, called here after
// each change, resize and layout request, sets its geometry by hand.
StatusBar::StatusBar(QWidget* parent)
    : QStatusBar(parent), panels(std::make_unique<QHBoxLayout>()) {
    setSizeGripEnabled(false);
    panels->setContentsMargins(0, 0, 0, 0);
    panels->setSpacing(2);
}

StatusBar::~StatusBar() = default;

QLabel* StatusBar::addPanel(const QString& objectName, int minimumWidth, int stretch) {
    auto* label = new QLabel(this);
    label->setObjectName(objectName);
    label->setMinimumWidth(minimumWidth);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setIndent(2);
    panels->addWidget(label, stretch);
    // Placed at once, so a panel added after the bar is shown stands in its place without waiting
    // for a resize.
    placePanels();
    return label;
}

// A panel whose text needs more room asks its parent, the bar, to lay out anew.
bool StatusBar::event(QEvent* event) {
    const bool handled = QStatusBar::event(event);
    if (event->type() == QEvent::LayoutRequest)
        placePanels();
    return handled;
}

void StatusBar::resizeEvent(QResizeEvent* event) {
    QStatusBar::resizeEvent(event);
    placePanels();
}

void StatusBar::placePanels() {
    // Marked stale first, so a panel's new size hint is taken in even when the bar's rectangle is
    // unchanged.
    panels->invalidate();
    // A 17-pixel bar gives the panels rows 1 to 16.
    panels->setGeometry(rect().adjusted(0, 1, 0, 0));
}
