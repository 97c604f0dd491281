#pragma once
// The slide area as drawn into a client area of any size: scaled to fit it, aspect kept, at its
// top-left. The client area is 1018 x 736 pixels at the desktop's scale, so the area is drawn at
// that scale; a window manager that gives the window another size gets the area scaled to fit.

namespace tovan {

struct DrawnSlideArea {
  int width = 0;         // device pixels across: the whole drawing surface
  int visible_rows = 0;  // device rows of the part the client area shows (736 at scale 1)
  // The whole surface's height as drawn, its hidden bottom rows included (768 at scale 1): the
  // user scale spans it. Fractional where the scale is.
  double height = 0;

  // Whether each pixel of the area is one device pixel: drawn as the slide is, unscaled.
  bool unscaled() const;
  // The whole number s where each slide pixel is an s x s block; 0 for any other scale.
  int whole_scale() const;
};

// The slide area fitted into a client area of `client_width` x `client_height` device pixels
// (each at least 1): as large as fits, aspect of its visible part kept. The rest of the client
// area is not the slide area's.
DrawnSlideArea FitSlideArea(int client_width, int client_height);

}  // namespace tovan
