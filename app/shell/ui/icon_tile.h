#pragma once

#include <QWidget>

#include "app/shell/ui/icons.h"
#include "app/shell/ui/tone.h"

namespace tessaro {

// A rounded square holding one glyph: the header's brand box and the stat card's tile.
class IconTile : public QWidget {
    Q_OBJECT
  public:
    struct Look {
        int size = 44;
        int radius = 12;
        int glyphSize = 24;
        Tone glyph;
        Tone background;
        double backgroundOpacity = 1.0;
    };

    IconTile(Icon icon, const Look& look, QWidget* parent = nullptr);
    void setIcon(Icon icon);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Icon icon_;
    Look look_;
};

}  // namespace tessaro
