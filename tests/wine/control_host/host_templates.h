#pragma once
// Small dialogs that host the ping control, in both template formats, and one whose control class
// is not registered.
#define IDD_HOST_CLASSIC 9100
#define IDD_HOST_EXTENDED 9101
#define IDD_HOST_UNREGISTERED 9102
#define IDD_HOST_PLAIN 9103

#define IDC_BEFORE 100
#define IDC_PING 200
#define IDC_SECOND_PING 201
#define IDC_AFTER 300

#define PING_CONTROL_CLASS "{7CB4FB26-9736-11D1-B60A-0000F875C53C}"
