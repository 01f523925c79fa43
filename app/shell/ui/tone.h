#pragma once

#include <QColor>
#include <optional>

class QWidget;

namespace tessaro {

// The theme colours that a view can ask for by role, so that it follows a switch between light and dark.
enum class ToneRole { Success, Danger, Warning, Info, Primary, Muted };

// A colour given either as a fixed value or as a theme role resolved when the view paints.
class Tone {
  public:
    Tone() = default;
    Tone(const QColor& color) : color_(color) {}    // NOLINT: a fixed colour reads naturally as a tone
    Tone(Qt::GlobalColor color) : color_(color) {}  // NOLINT
    Tone(ToneRole role) : role_(role) {}            // NOLINT

    bool isSet() const { return role_.has_value() || color_.isValid(); }
    QColor resolve(const QWidget* context) const;

  private:
    QColor color_;
    std::optional<ToneRole> role_;
};

}  // namespace tessaro
