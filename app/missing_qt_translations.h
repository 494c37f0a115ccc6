// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include <QTranslator>

// Bulgarian for the few texts of Qt's file dialog that Qt's own Bulgarian
// catalogue (qtbase_bg) leaves in English: the type column's "Folder" among
// them, and on Qt 6.11 the labels "&Look in:" and "Files of &type:". It answers only those and is
// installed after Qt's catalogue, so that it is asked first and Qt's catalogue answers everything
// else.
class MissingQtTranslations : public QTranslator {
    Q_OBJECT
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText,
                      const char* disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override { return false; }
};
