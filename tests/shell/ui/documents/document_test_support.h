#pragma once

#include <QByteArray>
#include <QFile>
#include <QLabel>
#include <QList>
#include <QVBoxLayout>
#include <QWidget>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "app/data/money_records.h"
#include "app/shell/page_layout.h"
#include "app/shell/ui/documents/document_footer.h"
#include "app/shell/ui/documents/document_header.h"
#include "app/shell/ui/documents/document_style.h"
#include "app/shell/ui/documents/file_dialogs.h"
#include "engine/channel.h"
#include "tests/shell/ui/ui_test_support.h"

namespace tessaro::test {

// Answers the file dialogs from a queue (nothing = the user cancelled) and remembers what they were asked.
class AnsweringFileDialogs final : public FileDialogs {
  public:
    struct Question {
        QString suggestedName;
        QStringList filters;
    };

    std::deque<std::optional<std::filesystem::path>> answers;
    std::vector<Question> questions;

    std::optional<std::filesystem::path> chooseFileToOpen(QWidget*, const QStringList& filters) override {
        return answer({}, filters);
    }
    std::optional<std::filesystem::path> chooseFileToSave(QWidget*, const QString& suggestedName,
                                                          const QStringList& filters) override {
        return answer(suggestedName, filters);
    }

  private:
    std::optional<std::filesystem::path> answer(const QString& name, const QStringList& filters) {
        questions.push_back({name, filters});
        if (answers.empty()) return std::nullopt;
        auto next = answers.front();
        answers.pop_front();
        return next;
    }
};

// Records every call and answers with `reply`, at once or (with `later`) from the event loop.
class RecordingMessenger final : public engine::ChannelMessenger {
  public:
    struct Call {
        QString channel;
        engine::MethodCall call;
    };

    std::vector<Call> calls;
    engine::MethodReply reply = engine::MethodReply::success(true);
    bool later = false;

    void invoke(const QString& channel, const engine::MethodCall& call,
                engine::ReplyHandler handler) override;
};

// The texts of a document laid out `width` wide (as it is rendered) that do not show whole: a label narrower
// or shorter than its text needs, or reaching past the page's edge. Empty when every text shows whole.
inline QStringList cutDocumentTexts(QWidget* document, int width) {
    QWidget root;
    layOutAtWidth(root, document, width);
    QStringList cut;
    for (const QLabel* label : root.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&root) || label->text().isEmpty()) continue;
        const QRect at(label->mapTo(&root, QPoint(0, 0)), label->size());
        const bool fits = label->wordWrap() ? label->height() >= label->heightForWidth(label->width())
                                            : label->width() >= label->sizeHint().width();
        if (!fits || at.left() < 0 || at.right() >= width) cut << label->text();
    }
    root.hide();
    root.layout()->removeWidget(document);
    document->setParent(nullptr);
    return cut;
}

inline QByteArray readAll(const std::filesystem::path& path) {
    QFile file(QString::fromStdU16String(path.u16string()));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

inline Settings sampleSettings() {
    Settings settings;
    settings.storeName = "Hillside Primary School";
    settings.address = "14 Orchard Lane, Riverton";
    settings.phone = "+1 555 0142";
    settings.receiptFooter = "Thank you.";
    return settings;
}

// A small printable document: the head, a few lines and the foot.
inline QWidget* sampleDocument(const Settings& settings, const QString& title, const QString& subtitle,
                               const QStringList& lines, const QString& signature = {}) {
    auto* document = new QWidget;
    auto* layout = new QVBoxLayout(document);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(new DocumentHeader(settings, title, subtitle));
    for (const QString& line : lines) layout->addWidget(documentLabel(line, kDocumentTextSize));
    layout->addWidget(new DocumentFooter(settings, {}, signature));
    return document;
}

// Checks that exactly one job went to the print service, named `jobName` and for `format` with its margins on
// every side, and hands back its bytes. Callers return when QTest::currentTestFailed().
void checkOnePrintJob(const RecordingMessenger& messenger, const QString& jobName, const PageFormat& format,
                      QByteArray* bytes);

// The texts of every label inside `view`, in the order they were made.
QStringList labelTexts(const QWidget& view);

}  // namespace tessaro::test
