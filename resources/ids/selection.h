/* Control ids of the selection window (dialog 1018). The selection boxes
   keep the ids of the items they stand for (transfer/selection.h): 100-114,
   200-214, 250-260, 300-313, 320-330, 350-360, 370-380, 800-810. */
#define IDD_SELECTION 1018
#define IDC_SELECTION_TEAM_NAME_FIRST 600
#define IDC_SELECTION_TYRE_NAME_1 612
#define IDC_SELECTION_TYRE_NAME_2 613
#define IDC_QUICK_SELECT_FIRST 7000
#define IDC_QUICK_SELECT_LAST 7007
/* Groups and column headings 1900-1908; hidden texts 10000-10005. */
