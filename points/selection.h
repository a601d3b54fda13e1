// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_POINTS_SELECTION_H
#define CORVELIN_POINTS_SELECTION_H

#include <QGLViewer/manipulatedFrame.h>

#include <cstddef>
#include <vector>

class SelectableThing;

// The selection is the points' selected flags; the selection frame sits on
// their centroid and carries them through the offsets recorded in it.
namespace Selection {

// The classic window's fixed pair of points.
constexpr int thingCount = 2;

// The things a viewer holds, seen in place: the classic window's fixed
// array and the Lab's list of any length alike. Entries may be null.
class Things {
public:
  template <std::size_t N>
  Things(SelectableThing *const (&things)[N]) : first_(things), count_(static_cast<int>(N)) {}
  Things(const std::vector<SelectableThing *> &things)
      : first_(things.data()), count_(static_cast<int>(things.size())) {}

  SelectableThing *const *begin() const { return first_; }
  SelectableThing *const *end() const { return first_ + count_; }
  int size() const { return count_; }

private:
  SelectableThing *const *first_;
  int count_;
};

// Mean position of the selected points; the origin when none is selected.
qglviewer::Vec centroid(Things things);

// Moves the frame (not its orientation) onto the selection's centroid and
// records every selected entry's offset in it, so nothing jumps.
void recentre(Things things, qglviewer::ManipulatedFrame *selectionFrame);

// Clears every flag; the frame and the offsets stay as they are.
void clear(Things things);

// What a pick of the given GL name does: a thing's name toggles it and
// recentres the frame; any other name (-1 for nothing hit) clears them all.
void pick(Things things, int name, qglviewer::ManipulatedFrame *selectionFrame);

// The indices of the selected points, in order.
std::vector<int> selected(Things things);

}  // namespace Selection

#endif
