// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_PICTURESIZE_H
#define CORVELIN_LAB_PICTURESIZE_H

#include <QSize>

#include <functional>

// The sizes a picture of the view may have, shared by what takes the
// picture and the dialog that asks for its width.
namespace PictureSize {

// Neither side of a picture is longer than this.
constexpr int maxSide = 4096;
constexpr int minWidth = 16;
// A chosen width of 0 means the view's own size.
constexpr int viewWidth = 0;

// A picture's size for a width: viewWidth or minWidth up to the widest.
using ForWidth = std::function<QSize(int width)>;

}  // namespace PictureSize

#endif
