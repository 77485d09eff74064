#include "gui/framework/JobMessageBoxes.h"

#include "gui/framework/MessageBox.h"
#include "gui/framework/QtText.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QThread>

namespace vel {

namespace {

// The messages of the line filters carry numbers and the expression engine's own words:
// their fixed text is translated around them (the engine's words stay as they are).
QString FilterMessageText(const QString& text) {
    static const QRegularExpression limit(QStringLiteral(
        R"(^Abort Compare : line filter (\d+) needs too much work on line (\d+) of \[(\d)\]\.$)"));
    static const QRegularExpression invalid(QStringLiteral(
        R"(^Abort Compare : invalid line filter, entry (\d+) at offset (\d+): (.*)$)"));
    QRegularExpressionMatch m = limit.match(text);
    if (m.hasMatch())
        return VelTr("Abort Compare : line filter %1 needs too much work on line %2 of [%3].")
            .arg(m.captured(1), m.captured(2), m.captured(3));
    m = invalid.match(text);
    if (m.hasMatch())
        return VelTr("Abort Compare : invalid line filter, entry %1 at offset %2: %3")
            .arg(m.captured(1), m.captured(2), m.captured(3));
    return QString();
}

// A job's message in the user's language: the fixed texts have their translations;
// one that carries a path (in the internal code page) is shown as it is.
QString JobMessageText(const std::string& text) {
    const QString filter = FilterMessageText(ToQt(text));
    if (!filter.isEmpty())
        return filter;
    const QString translated = QCoreApplication::translate("vel", text.c_str());
    return translated != QString::fromUtf8(text.c_str()) ? translated : ToQt(text);
}

} // namespace

void JobMessageBoxes::show(const std::string& text) {
    auto box = [text] { AfxMessageBox(JobMessageText(text), MB_OK | MB_ICONWARNING); };
    if (QThread::currentThread() == qApp->thread())
        box();
    else
        QMetaObject::invokeMethod(qApp, box, Qt::BlockingQueuedConnection);
}

MessageSink& WindowJobMessages() {
    static JobMessageBoxes boxes;
    return boxes;
}

} // namespace vel
