// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "ui/status_bar.h"

#include <QHBoxLayout>
#include <QLabel>

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent), panels(new QWidget(this)) {
    setSizeGripEnabled(false);
    auto* layout = new QHBoxLayout(panels);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
}

QLabel* StatusBar::addPanel(const QString& objectName, int minimumWidth, int stretch) {
    auto* label = new QLabel(panels);
    label->setObjectName(objectName);
    label->setMinimumWidth(minimumWidth);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setIndent(2);
    static_cast<QHBoxLayout*>(panels->layout())->addWidget(label, stretch);
    return label;
}

void StatusBar::resizeEvent(QResizeEvent* event) {
    QStatusBar::resizeEvent(event);
    panels->setGeometry(rect().adjusted(0, 1, 0, 0));
}
