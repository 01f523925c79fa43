#include "app/students/ui/student_picker_form.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/shell/ui/buttons.h"
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/outlined_field.h"
#include "app/shell/ui/search_field.h"
#include "app/shell/ui/theme.h"
#include "app/shell/ui/ui_text.h"
#include "app/students/student_list.h"
#include "app/students/ui/student_editor_form.h"
#include "app/students/ui/student_list_model.h"
#include "app/students/ui/student_row_delegate.h"

namespace tessaro {

StudentPickerForm::StudentPickerForm(AppState& app, QWidget* parent)
    : QWidget(parent),
      app_(app),
      subscription_(app, {Change::students, Change::classes, Change::settings}, [this] { refresh(); }) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    search_ = new OutlinedField(qs(l10n::tr("Name, number or phone")), this);
    search_->setObjectName(QStringLiteral("pickerSearch"));
    makeSearchField(search_->lineEdit());
    QTimer::singleShot(0, search_->lineEdit(), [edit = search_->lineEdit()] { edit->setFocus(); });
    connect(search_->lineEdit(), &QLineEdit::textChanged, this, [this] { refresh(); });
    // Enter in the search picks the one student it finds; Down goes to the list, where Enter picks.
    keepEnterInField(search_->lineEdit());
    connect(search_->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        if (model_->rowCount() == 1) emit picked(qs(model_->studentIdAt(0)));
    });
    search_->lineEdit()->installEventFilter(this);
    column->addWidget(search_);

    body_ = new QStackedWidget(this);
    model_ = new StudentListModel(this);
    model_->setPickerRows(true);
    list_ = new QListView(body_);
    list_->setObjectName(QStringLiteral("pickerList"));
    list_->setModel(model_);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setMinimumHeight(4 * StudentRowDelegate::kRowHeight);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    auto* delegate = new StudentRowDelegate(list_);
    delegate->setShowsMoreButton(false);
    list_->setItemDelegate(delegate);
    connect(delegate, &StudentRowDelegate::rowClicked, this,
            [this](const QModelIndex& index) { emit picked(qs(model_->studentIdAt(index.row()))); });
    connect(list_, &QListView::activated, this,
            [this](const QModelIndex& index) { emit picked(qs(model_->studentIdAt(index.row()))); });
    empty_ = new QLabel(qs(l10n::tr("No student found.")), body_);
    empty_->setTextFormat(Qt::PlainText);
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setForegroundRole(QPalette::PlaceholderText);
    body_->addWidget(list_);
    body_->addWidget(empty_);
    column->addWidget(body_, 1);
    refresh();
}

bool StudentPickerForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == search_->lineEdit() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down && model_->rowCount() > 0) {
        list_->setFocus(Qt::TabFocusReason);
        list_->setCurrentIndex(model_->index(0, 0));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void StudentPickerForm::refresh() {
    const auto rows = pickerStudents(app_.data(), search_->text().toStdString());
    model_->setStudents(app_.data(), rows);
    body_->setCurrentWidget(rows.empty() ? static_cast<QWidget*>(empty_) : list_);
}

std::optional<std::string> showStudentPicker(QWidget* context, AppState& app, bool offerRemove) {
    FormOptions options;
    options.maxWidth = 460;
    options.actions = [&](FormDialog& form) -> QList<QAbstractButton*> {
        QList<QAbstractButton*> buttons;
        if (offerRemove) {
            QPushButton* remove = makeTextButton(qs(l10n::tr("Remove student")));
            QObject::connect(remove, &QPushButton::clicked, &form, [&form] { form.closeWith(QString()); });
            buttons.append(remove);
        }
        QPushButton* add = makeOutlinedButton(qs(l10n::tr("New student")));
        add->setObjectName(QStringLiteral("pickerNewStudent"));
        add->setIcon(glyphIcon(Icon::PersonAdd, currentTheme(&form).scheme.primary, 20));
        QObject::connect(add, &QPushButton::clicked, &form, [&form, &app] {
            const auto saved = showStudentEditor(&form, app, nullptr);
            if (saved) form.closeWith(qs(*saved));
        });
        buttons.append(add);
        return buttons;
    };
    const auto result = showFormDialog(
        context,
        [&app](FormDialog& form) {
            auto* body = new StudentPickerForm(app);
            QObject::connect(body, &StudentPickerForm::picked, &form,
                             [&form](const QString& id) { form.closeWith(id); });
            return body;
        },
        qs(l10n::tr("Student")), options);
    if (!result) return std::nullopt;
    return result->toString().toStdString();
}

}  // namespace tessaro
