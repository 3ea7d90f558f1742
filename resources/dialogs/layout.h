/* The measures every dialog template is built from, in dialog units, so
   that the pages line up as one family when the tabs change and the tool
   dialogs look alike. The usual Windows dialog metrics:

     margin            7 from the dialog's edge to its outermost controls
     related controls  4 apart (a label and its box, buttons in a column)
     groups            7 apart; a group's first control 11 below its top,
                       7 inside each side and 7 above its bottom
     push button       50 x 14
     edit, drop-down   14 high (12 on dense tables)
     check box, radio  10 high; scroll bar beside a value 10 high
     one line of text  8 high, 3 lower than a 14-high control beside it

   Pages. Narrow pages (337 x 259) sit beside the team list, wide pages
   (453 x 259) take its place; both start their first column at the margin,
   where the team list's group starts, and the team list is as wide as a
   wide page is wider than a narrow one, less the gap between the two, so
   that the right edges of both kinds meet on the screen. A group's pixel
   edges are rounded from its position and its size apart, so groups that
   are to meet the same margin on both kinds of page start on units of the
   same parity: odd tops for those reaching the bottom margin, even left
   edges for those reaching the right one.

     button column     a column box 64 wide against the right margin
                       (x 266 narrow, 382 wide); its buttons stand 7 inside
                       it (x 273 narrow, 389 wide), the first 18 below the
                       top, one every 18, whether or not a group box with a
                       caption is drawn around them. A page's own buttons
                       under the item buttons follow a group's gap lower.
     page column       what stands left of the button column ends 7 before
                       it (x 259 narrow, 375 wide)
     preview           at the margin (x 7, y 7), 140 wide on the graphics
                       pages of the team list
     form row          along the bottom margin: the Software radio, the two
                       generate buttons and the Hardware radio, 300 wide,
                       from the page's left margin (narrow pages) or
                       centred under the preview (Helmets) */
#ifndef VELKORA_DIALOG_LAYOUT_H
#define VELKORA_DIALOG_LAYOUT_H

#define UI_MARGIN 7
#define UI_GAP 4
#define UI_GROUP_GAP 7
#define UI_GROUP_TOP 11
#define UI_GROUP_SIDE 7
#define UI_BUTTON_W 50
#define UI_BUTTON_H 14
#define UI_BUTTON_STEP (UI_BUTTON_H + UI_GAP)
#define UI_EDIT_H 14
#define UI_DENSE_H 12
#define UI_CHECK_H 10
#define UI_CHECK_STEP (UI_CHECK_H + UI_GAP)
#define UI_TEXT_H 8
#define UI_SCROLL_H 10
/* A label over a scroll bar: the label's top to the bar's top, and the
   bar's top to the next label's top (the label clear of the bar's edge). */
#define UI_LABEL_TO_BAR 9
#define UI_BAR_TO_LABEL 12

/* Pages, and the team list beside the narrow ones: a wide page is 116
   wider than a narrow one, less the gap the main window leaves between the
   team list and the page (3/5 of a base unit, 2 to 2.4 units). */
#define UI_TEAM_LIST_W 114
#define UI_PAGE_H 259
#define UI_NARROW_W 337
#define UI_WIDE_W 453
#define UI_TOP UI_MARGIN
#define UI_BOTTOM (UI_PAGE_H - UI_MARGIN)
#define UI_NARROW_RIGHT (UI_NARROW_W - UI_MARGIN)
#define UI_WIDE_RIGHT (UI_WIDE_W - UI_MARGIN)
#define UI_FIRST_ROW (UI_TOP + UI_GROUP_TOP)

/* The button column */
#define UI_COLUMN_W (UI_BUTTON_W + 2 * UI_GROUP_SIDE)
#define UI_NARROW_COLUMN (UI_NARROW_RIGHT - UI_COLUMN_W)
#define UI_WIDE_COLUMN (UI_WIDE_RIGHT - UI_COLUMN_W)
#define UI_NARROW_BUTTON_X (UI_NARROW_COLUMN + UI_GROUP_SIDE)
#define UI_WIDE_BUTTON_X (UI_WIDE_COLUMN + UI_GROUP_SIDE)
#define UI_COLUMN_ROW(n) (UI_FIRST_ROW + (n) * UI_BUTTON_STEP)
/* A page's own button n rows under the item buttons, a group's gap apart. */
#define UI_COLUMN_EXTRA(n) (UI_COLUMN_ROW(n) + UI_GROUP_GAP - UI_GAP)
/* A group box around the column's first n buttons. */
#define UI_COLUMN_GROUP_H(n) (UI_GROUP_TOP + (n) * UI_BUTTON_STEP - UI_GAP + UI_GROUP_SIDE)
#define UI_NARROW_PAGE_RIGHT (UI_NARROW_COLUMN - UI_GROUP_GAP)
#define UI_WIDE_PAGE_RIGHT (UI_WIDE_COLUMN - UI_GROUP_GAP)

/* The preview */
#define UI_PREVIEW_X UI_MARGIN
#define UI_PREVIEW_Y UI_TOP
#define UI_PREVIEW_W 140

/* The form row */
#define UI_FORM_RADIO_W 48
#define UI_GENERATE_W 96
#define UI_FORM_W (2 * UI_FORM_RADIO_W + 2 * UI_GENERATE_W + 3 * UI_GAP)
#define UI_FORM_Y (UI_BOTTOM - UI_BUTTON_H)
#define UI_FORM_RADIO_Y (UI_FORM_Y + 2)
#define UI_FORM_SOFTWARE(x) (x)
#define UI_FORM_GENERATE_SOFTWARE(x) ((x) + UI_FORM_RADIO_W + UI_GAP)
#define UI_FORM_GENERATE_HARDWARE(x) ((x) + UI_FORM_RADIO_W + UI_GENERATE_W + 2 * UI_GAP)
#define UI_FORM_HARDWARE(x) ((x) + UI_FORM_RADIO_W + 2 * UI_GENERATE_W + 3 * UI_GAP)
/* What stands above the form row ends a group's gap above it. */
#define UI_ABOVE_FORM (UI_FORM_Y - UI_GROUP_GAP)

/* Tool dialogs: one row of buttons along the bottom, Import, Export and
   Defaults from the left margin, Close at the right margin. */
#define UI_ROW_BUTTON(n) (UI_MARGIN + (n) * (UI_BUTTON_W + UI_GAP))
#define UI_ROW_Y(dialogHeight) ((dialogHeight) - UI_MARGIN - UI_BUTTON_H)
#define UI_ROW_LAST(dialogWidth) ((dialogWidth) - UI_MARGIN - UI_BUTTON_W)

#endif
