#pragma once

#include <QIcon>
#include <QImage>

// The application icon: a teal tile holding a page of coloured formula lines and an orange
// equals sign. Drawn from shapes alone, so it needs no font and renders at any size.
QImage DrawAppIcon(int size);

// The icon at the sizes window managers ask for.
QIcon AppIcon();
