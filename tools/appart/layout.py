"""Where things lie in the main window (client pixels at 96 dpi), and the
colours shared by the skin and the button faces."""

SKIN_W, SKIN_H = 227, 328
FACE_W, FACE_H = 90, 28

# The hint panel sits at (8, 11); at 96 dpi it is 212 x 177, and at high
# resolutions 220 x 180. The preview is drawn from panel (1, 6) at most 210 x 160,
# so the light display surface covers the panel down to row 176.
DISPLAY = (8, 11, 219, 176)          # left, top, right, bottom, both edges included

# Text slots 2 to 4 ("Games", "HiScore", "Tokens") at rows 190 to 217.
STATS = (7, 190, 221, 218)

# The four buttons, 90 x 28, at their fixed places.
BUTTONS = [(16, 237), (120, 237), (16, 271), (120, 271)]
BUTTON_PLATE = (4, 224, 222, 303)

# Text slots 0 (status line) and 1 (elapsed time) at rows 309 to 325.
STATUS_WELLS = [(7, 307, 154, 325), (165, 307, 221, 325)]

# The well around each button; the corners of every face show this colour, so
# a face blends into its well wherever it is drawn.
WELL_BLUE = (22, 38, 78)
