/* Control ids of the driver aids editor: grid button 100 + 8 * level + aid,
   legend picture 600 + aid and label 700 + aid; bitmaps 18000 + aid
   (available) and 18100 + aid (not available). */
#define IDD_AIDS_EDITOR 1019
#define IDC_AIDS_FIRST_BUTTON 100
#define IDC_AIDS_GRID_GROUP 500
#define IDC_AIDS_FIRST_LEVEL 501
#define IDC_AIDS_LEGEND_GROUP 510
#define IDC_AIDS_FIRST_ICON 600
#define IDC_AIDS_FIRST_NAME 700
#define IDC_AIDS_IMPORT 900
#define IDC_AIDS_EXPORT 901
#define IDC_AIDS_DEFAULTS 902
#define IDB_AID_BRIGHT 18000
#define IDB_AID_DIM 18100
