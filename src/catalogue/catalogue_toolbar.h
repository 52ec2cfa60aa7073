#pragma once
// The toolbar entries of the sprinkler catalogue windows: a caption label
// standing on a picture box, the two clicks running the same command.

#include <functional>

#include <QWidget>

#include "platform/controls.h"

// Places the entry at (120, top) twips on window, 2655 x 615, its caption
// label named labelName inside it, and gives the caption its font.
PictureBox *catalogueToolbarButton(QWidget *window, double top, Label *&caption,
                                   const char *labelName, const char *text, const char *name,
                                   void (*captionFont)(Control *), std::function<void()> action);
