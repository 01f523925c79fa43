#pragma once

#include <QWidget>
#include <string>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QHBoxLayout;
class QVBoxLayout;

namespace tessaro {

class OutlinedField;

// The filter head of a list by class: an optional search field, with room for buttons beside it, over a row
// of exclusive chips, one per choice. The row scrolls sideways rather than squeezing its chips, and is remade
// only when the choices change, so that a refresh of the list leaves the chips the user is looking at alone.
class ClassChipRow : public QWidget {
    Q_OBJECT
  public:
    struct Choice {
        std::string id;  // "" for a choice of all classes
        QString text;
        bool operator==(const Choice&) const = default;
    };

    explicit ClassChipRow(int chipSpacing = 6, QWidget* parent = nullptr);

    // Puts a search field labelled `label` above the chips; once.
    OutlinedField* addSearch(const QString& label);
    OutlinedField* searchField() const { return search_; }
    // Puts `widget` beside the search field, after it.
    void addBesideSearch(QWidget* widget);
    // Keeps `widget` after the chips: a control of its own, not one of the choices.
    void addAfterChips(QWidget* widget);

    // Shows the choices (remaking the chips only when they differ from those shown) and checks the chip of
    // `selectedId`.
    void setChoices(const std::vector<Choice>& choices, const std::string& selectedId);
    std::vector<QAbstractButton*> chips() const;

  signals:
    // The user chose the chip of `id`.
    void chosen(const std::string& id);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void layOutChips();
    void keepChipsWhole();

    QVBoxLayout* column_;
    QHBoxLayout* searchRow_ = nullptr;
    OutlinedField* search_ = nullptr;
    QWidget* chipRow_;
    QHBoxLayout* chipLayout_;
    QButtonGroup* group_;
    std::vector<Choice> shown_;
    std::vector<QWidget*> after_;
};

}  // namespace tessaro
