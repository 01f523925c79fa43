// The application's entry, called once by the engine with the view to fill.
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "engine/app_api.h"

TESSARO_APP_EXPORT int tessaro_app_main(tessaro::engine::AppContext* context) {
    QWidget* view = context != nullptr ? context->view() : nullptr;
    if (view == nullptr) return 1;
    auto* layout = new QVBoxLayout(view);
    auto* title = new QLabel(QStringLiteral("Tessaro"), view);
    title->setTextFormat(Qt::PlainText);
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    font.setPointSizeF(font.pointSizeF() * 3);
    font.setBold(true);
    title->setFont(font);
    layout->addWidget(title);
    return 0;
}
