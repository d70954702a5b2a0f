/*
 * Renders a LocalText, translating each template through QCoreApplication::translate by its
 * context and source.
 */
#include "translated_text.h"

#include <QCoreApplication>

QString translated(const LocalText& text)
{
    return QString::fromStdString(text.render([](const TextSource& source) {
        return QCoreApplication::translate(source.context, source.source).toStdString();
    }));
}
