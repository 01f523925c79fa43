#include "app/shell/ui/form_widgets.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>

#include "app/shell/ui/app_colors.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/theme.h"

namespace tessaro {

namespace {

constexpr int kPairSpacing = 12;

// Chooses its direction from the width it is given alone, never from its children's current sizes, so that
// turning cannot make it turn back.
class PairRow : public QWidget {
  public:
    PairRow(QWidget* first, QWidget* second, QWidget* parent)
        : QWidget(parent),
          first_(first),
          second_(second),
          layout_(new QBoxLayout(QBoxLayout::LeftToRight, this)) {
        layout_->setContentsMargins(0, 0, 0, 0);
        layout_->setSpacing(kPairSpacing);
        // The minimum is the stacked one (minimumSizeHint), not the side-by-side one the layout would impose.
        layout_->setSizeConstraint(QLayout::SetNoConstraint);
        layout_->addWidget(first, 1);
        layout_->addWidget(second, 1);
    }
    QSize minimumSizeHint() const override {
        // Stacked, the pair needs only the wider of the two.
        return {std::max(first_->minimumSizeHint().width(), second_->minimumSizeHint().width()),
                QWidget::minimumSizeHint().height()};
    }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // Side by side they share the row equally, so each half must hold the wider of the two.
        const int both = 2 * std::max(first_->sizeHint().width(), second_->sizeHint().width()) + kPairSpacing;
        const auto direction =
            event->size().width() >= both ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        if (direction == layout_->direction()) return;
        layout_->setDirection(direction);
        updateGeometry();
    }

  private:
    QWidget* first_;
    QWidget* second_;
    QBoxLayout* layout_;
};

}  // namespace

QWidget* sideBySideOrStacked(QWidget* first, QWidget* second, QWidget* parent) {
    return new PairRow(first, second, parent);
}

QWidget* sideBySide(QWidget* first, QWidget* second, int firstShare, int secondShare, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    // Top-aligned: a field with a note under it stands beside one without.
    layout->addWidget(first, firstShare, Qt::AlignTop);
    layout->addWidget(second, secondShare, Qt::AlignTop);
    return row;
}

FormOptions singleActionForm(int maxWidth, const QString& label, const char* objectName,
                             std::function<void(FormDialog&)> onPress, std::optional<Icon> icon) {
    FormOptions options;
    options.maxWidth = maxWidth;
    options.actions = [label, name = QString::fromLatin1(objectName), onPress = std::move(onPress),
                       icon](FormDialog& form) -> QList<QAbstractButton*> {
        QPushButton* button = makeFilledButton(label);
        button->setObjectName(name);
        if (icon) button->setIcon(glyphIcon(*icon, currentTheme(&form).scheme.onPrimary, 18));
        QObject::connect(button, &QPushButton::clicked, &form, [&form, onPress] { onPress(form); });
        return {button};
    };
    return options;
}

QWidget* tintedBox(QWidget* content, const Tone& tone) {
    auto* box = new QFrame;
    const QColor color = tone.resolve(box);
    box->setObjectName(QStringLiteral("TintedBox"));
    box->setStyleSheet(QStringLiteral("QFrame#TintedBox { background: %1; border-radius: 12px; }")
                           .arg(withOpacity(color, 0.12).name(QColor::HexArgb)));
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->addWidget(content);
    return box;
}

}  // namespace tessaro
