/* Resource ids of Ostrevin, shared by the program and its resource script.
   Menu and toolbar commands are IDM_, controls IDC_. The dialog, menu and
   icon are named resources: the script names them by their bare words, and
   the program by the strings below. */
#pragma once

/* Menu and toolbar commands */
#define IDM_SAVE 210
#define IDM_UNDO 211
#define IDM_CUT 212
#define IDM_COPY 213
#define IDM_PASTE 214
#define IDM_CLEAR 216
#define IDM_SELECTALL 217
#define IDM_GENERATE 701
#define IDM_EXIT 708
#define IDM_HELP 901
#define IDM_ABOUT 902

/* Controls of the main dialog, in tab order */
#define IDC_GENERATE 101
#define IDC_PASSWORDS 104
#define IDC_METHOD_GROUP 105
#define IDC_LINEAR_CONGRUENTIAL 106
#define IDC_BIT_SHIFT 107
#define IDC_MODE_GROUP 108
#define IDC_SIMPLE 109
#define IDC_ADVANCED 110
#define IDC_KEYS_GROUP 111
#define IDC_ALL_KEYBOARD 112
#define IDC_NUMBERS_ONLY 113
#define IDC_LETTERS_ONLY 114
#define IDC_NUMBERS_AND_LETTERS 115
#define IDC_CASE_GROUP 116
#define IDC_CASE_SENSITIVE 117
#define IDC_CASE_INSENSITIVE 118
#define IDC_LENGTH_GROUP 119
#define IDC_LENGTH_4 120
#define IDC_LENGTH_5 121
#define IDC_LENGTH_6 122
#define IDC_LENGTH_7 123
#define IDC_LENGTH_8 124
#define IDC_LENGTH_9 125
#define IDC_LENGTH_10 126
#define IDC_LENGTH_11 127
#define IDC_LENGTH_12 128
#define IDC_LENGTH_13 129
#define IDC_LENGTH_14 130
#define IDC_LENGTH_15 131
#define IDC_LENGTH_16 132
#define IDC_LENGTH_17 133
#define IDC_LENGTH_18 134
#define IDC_LENGTH_19 135
#define IDC_LENGTH_20 136
#define IDC_GENERATOR_LABEL 137
#define IDC_QUANTITY_GROUP 138
#define IDC_QUANTITY_1 139
#define IDC_QUANTITY_2 140
#define IDC_QUANTITY_4 141
#define IDC_QUANTITY_6 142
#define IDC_QUANTITY_8 143
#define IDC_QUANTITY_10 144
#define IDC_QUANTITY_12 145
#define IDC_QUANTITY_14 146
#define IDC_QUANTITY_16 147
#define IDC_QUANTITY_18 148
#define IDC_QUANTITY_20 149
#define IDC_QUANTITY_22 150
#define IDC_QUANTITY_24 151
#define IDC_QUANTITY_28 152
#define IDC_QUANTITY_30 153
#define IDC_QUANTITY_32 154
#define IDC_QUANTITY_34 155
#define IDC_QUANTITY_36 156
#define IDC_QUANTITY_38 157
#define IDC_QUANTITY_40 158
#define IDC_TOOLBAR 193

/* Toolbar images: seven 16 x 15 pictures side by side */
#define IDB_TOOLBAR 199
#define TOOLBAR_IMAGE_COUNT 7
#define TOOLBAR_IMAGE_WIDTH 16
#define TOOLBAR_IMAGE_HEIGHT 15

#ifndef RC_INVOKED
#define IDD_DIALOG1 "IDD_DIALOG1"
#define IDM_MENU1 "IDM_MENU1"
#define IDI_ICON1 "IDI_ICON1"
#endif
