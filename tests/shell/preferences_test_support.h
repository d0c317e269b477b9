#pragma once

#include "colour_names.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace quadrel::test {

inline QColor named(const char* name) { return colourFromName(QString::fromLatin1(name)); }

// A control of the Preferences window's pages, by its object name.
template <class T>
T* in(const QWidget& window, const char* name) {
    T* control = window.findChild<T*>(QLatin1String(name));
    if (!control)
        ADD_FAILURE() << "no " << name;
    return control;
}

} // namespace quadrel::test
