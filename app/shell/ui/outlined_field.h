#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;

namespace tessaro {

// A single-line text field with an outline and a label that floats above it when the field has focus or
// text (inside, as the placeholder, otherwise), and optional fixed texts before and after the input.
class OutlinedField : public QWidget {
    Q_OBJECT
  public:
    explicit OutlinedField(const QString& label, QWidget* parent = nullptr);

    QLineEdit* lineEdit() const { return edit_; }
    QString text() const;
    void setText(const QString& text);
    QString label() const { return label_; }
    // A new label, for fields whose meaning follows a choice beside them.
    void setLabel(const QString& label);
    void setHint(const QString& hint);
    void setPrefix(const QString& prefix);
    void setSuffix(const QString& suffix);
    QString prefix() const;
    QString suffix() const;
    // Whether the label stands above the input now.
    bool isLabelFloating() const;
    // For text that reads left to right by nature (a phone number): in a right-to-left form it still reads
    // left to right, so that "+92 300" keeps its plus in front, and stands at the field's start edge.
    void setLeftToRightInput();

  protected:
    // The outlined row of prefix, input and suffix.
    QFrame* inputRow() const { return frame_; }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void refresh();
    void alignLeftToRightInput();

    QString label_;
    QString hint_;
    QLabel* caption_;
    QFrame* frame_;
    QLabel* prefix_;
    QLabel* suffix_;
    QLineEdit* edit_;
    bool leftToRightInput_ = false;
};

// Empties a text field and puts the cursor at the start.
void clearTextField(QLineEdit& field);

}  // namespace tessaro
