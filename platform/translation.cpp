/*
 * Loads the English catalogue when the messages call for it, and looks window texts up through
 * Qt's translators.
 */
#include "platform/translation.h"

#include "system/message_language.h"
#include "system/windows1252.h"

#include <QDir>

namespace qen {

QTranslator* installCatalogue(QCoreApplication& application)
{
    if (messageLanguage() != MessageLanguage::English)
        return nullptr;
    auto* catalogue = new QTranslator(&application);
    const QString directory =
        QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(catalogueDirectory));
    // installTranslator runs only on a catalogue that was read. After either failure the delete
    // also takes it off the application's children.
    if (!catalogue->load(QStringLiteral("qen-suchmaschine_en"), directory) ||
        !QCoreApplication::installTranslator(catalogue)) {
        delete catalogue;
        return nullptr;
    }
    return catalogue;
}

std::string uiText(const char* context, const char* source)
{
    return encodeWindows1252(QCoreApplication::translate(context, source).toStdString()).bytes;
}

} // namespace qen
