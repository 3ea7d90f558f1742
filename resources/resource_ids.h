/* Ids of the program's resources, commands and the controls of the shell's
   dialogs. Read by the resource compiler and by C++, so only #defines. */
#ifndef VELKORA_RESOURCE_IDS_H
#define VELKORA_RESOURCE_IDS_H

/* Icons, bitmaps, menu, accelerators, data */
#define IDI_PROGRAM 1000
#define IDI_CARSET 1008
#define IDB_TOOLBAR_LARGE 1002
#define IDB_BANNER 1005
#define IDB_TOOLBAR_SMALL 1012
#define IDR_MAIN_MENU 1001
#define IDR_ACCELERATORS 7321
#define IDR_COLOUR_CUBE 1041

/* Commands */
#define IDM_NEW 6000
#define IDM_OPEN 6001
#define IDM_SAVE 6002
#define IDM_SAVE_AS 6003
#define IDM_IMPORT 6004
#define IDM_EXPORT 6005
#define IDM_LAUNCH 6006
#define IDM_ABOUT 6007
#define IDM_HELP_TOPICS 6008
#define IDM_EXIT 6009
#define IDM_DISCLAIMER 6010
#define IDM_CONFIGURATION 6012
#define IDM_AIDS_EDITOR 6015
#define IDM_CAMERA_EDITOR 6016
#define IDM_ABOUT_CAR_SET 6017
#define IDM_EDIT_INFO 6018
#define IDM_DAMAGE_EDITOR 6019
#define IDM_SAVE_REPORT 6030
#define IDM_UNDO 6360
#define IDM_REDO 6361
/* The recent car sets of the File menu, and the separator after them. */
#define IDM_RECENT_FIRST 6700
#define IDM_RECENT_LAST 6703
#define IDM_RECENT_SEPARATOR 6704

/* Dialogs */
#define IDD_DISCLAIMER 1003
#define IDD_ABOUT 1004
#define IDD_TEAM_LIST 1007
#define IDD_MAIN_WINDOW 1009
#define IDD_CONFIGURATION 1017
#define IDD_ZOOM 1021
#define IDD_INFO_VIEWER 1026
#define IDD_INFO_EDITOR 1027
#define IDD_PROGRESS 1031
#define IDD_STATUS_PANEL 1032

/* Tab pages */
#define IDD_PAGE_TEAMS 1013
#define IDD_PAGE_PERFORMANCE 1040
#define IDD_PAGE_CARS 1014
#define IDD_PAGE_HELMETS 1010
#define IDD_PAGE_ARTWORK 1028
#define IDD_PAGE_COCKPITS 1015
#define IDD_PAGE_PIT_CREWS 1011
#define IDD_PAGE_PIT_BOXES 1037
#define IDD_PAGE_WHEELS 1016
#define IDD_PAGE_MISCELLANEOUS 1029

/* Main window */
#define IDC_MAIN_TABS 1100
#define IDC_MAIN_ETCHED_LINE 9999

/* Team list: eleven buttons for teams 0-10 */
#define IDC_TEAMS_GROUP 500
#define IDC_TEAM_FIRST 150
#define IDC_TEAM_LAST 160
#define IDC_TEAM_BOTH_FORMAT 10000
#define IDC_TEAM_ONE_FORMAT 10001

/* Progress dialog */
#define IDC_PROGRESS_FRAME_TOP 112
#define IDC_PROGRESS_FRAME_BOTTOM 111
#define IDC_PROGRESS_FILE_LABEL 101
#define IDC_PROGRESS_ITEM_LABEL 102
#define IDC_PROGRESS_ACTION 200
#define IDC_PROGRESS_FILE 201
#define IDC_PROGRESS_ITEM 202
#define IDC_PROGRESS_BAR 30000
#define IDC_PROGRESS_ABORT_HINT 150

/* Status panel */
#define IDC_STATUS_BACKGROUND 101
#define IDC_STATUS_TOP_FRAME 102
#define IDC_STATUS_BOTTOM_FRAME 103
#define IDC_STATUS_WHITE_FRAME 104
#define IDC_STATUS_BLACK_FRAME 105
#define IDC_STATUS_STRIP_FRAME 106
#define IDC_STATUS_LOGO_FRAME 107
#define IDC_STATUS_EXE_LABEL 1001
#define IDC_STATUS_EXE_VERSION 1002
#define IDC_STATUS_EXE_STATE 1003
#define IDC_STATUS_SAVE_LABEL 1011
#define IDC_STATUS_SAVE_VERSION 1012
#define IDC_STATUS_SAVE_STATE 1013
#define IDC_STATUS_VERSION 1500

/* About box */
#define IDC_ABOUT_BACKGROUND 101
#define IDC_ABOUT_TOP_FRAME 102
#define IDC_ABOUT_BOTTOM_FRAME 103
#define IDC_ABOUT_STRIP_FRAME 104
#define IDC_ABOUT_WHITE_FRAME 105
#define IDC_ABOUT_TEXT 200

/* Disclaimer */
#define IDC_DISCLAIMER_ICON 500
#define IDC_DISCLAIMER_HEADING 204
#define IDC_DISCLAIMER_WARRANTY 201
#define IDC_DISCLAIMER_ENDORSEMENT 202

/* Configuration dialog */
#define IDC_CONFIG_FOLDER 200
#define IDC_CONFIG_BROWSE 100
#define IDC_CONFIG_HINT 300
#define IDC_CONFIG_GROUP 400

/* Car set information editor and viewer */
#define IDC_INFO_EDIT 101
#define IDC_INFO_COUNTER 102
#define IDC_INFO_LOAD 104
#define IDC_INFO_SAVE_AS 105
#define IDC_INFO_COUNTER_FORMAT 202
#define IDC_INFO_FRAME 103

/* Each page, tool editor and the selection dialog keep their control ids in a header of their own. */
#include "ids/teams.h"
#include "ids/performance.h"
#include "ids/cars.h"
#include "ids/helmets.h"
#include "ids/artwork.h"
#include "ids/cockpits.h"
#include "ids/pit_crews.h"
#include "ids/pit_boxes.h"
#include "ids/wheels.h"
#include "ids/miscellaneous.h"
#include "ids/damage_editor.h"
#include "ids/aids_editor.h"
#include "ids/camera_editor.h"
#include "ids/selection.h"

#endif
