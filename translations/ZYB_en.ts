<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>TAboutBox</name>
    <message>
        <source>About %s %s</source>
        <translation>About %s %s</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>TAddDevice</name>
    <message>
        <source>Add Device</source>
        <translation>Add Device</translation>
    </message>
    <message>
        <source>Port Name</source>
        <translation>Port Name</translation>
    </message>
    <message>
        <source>Device Name</source>
        <translation>Device Name</translation>
    </message>
    <message>
        <source>Device Address:</source>
        <translation>Device Address:</translation>
    </message>
    <message>
        <source>Interval (sec):</source>
        <translation>Interval (sec):</translation>
    </message>
    <message>
        <source>Break Action</source>
        <translation>Break Action</translation>
    </message>
    <message>
        <source>Shutdown Comm</source>
        <translation>Shutdown Comm</translation>
    </message>
    <message>
        <source>Keep Current</source>
        <translation>Keep Current</translation>
    </message>
    <message>
        <source>Fill Max Value</source>
        <translation>Fill Max Value</translation>
    </message>
    <message>
        <source>Fill Min Value</source>
        <translation>Fill Min Value</translation>
    </message>
    <message>
        <source>Fill in -.--</source>
        <translation>Fill in -.--</translation>
    </message>
    <message>
        <source>Back Color</source>
        <translation>Back Color</translation>
    </message>
    <message>
        <source>Device Disabled</source>
        <translation>Device Disabled</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Name is used!</source>
        <translation>Name is used!</translation>
    </message>
    <message>
        <source>Device Address error!</source>
        <translation>Device Address error!</translation>
    </message>
    <message>
        <source>Device Address has been used!</source>
        <translation>Device Address has been used!</translation>
    </message>
</context>
<context>
    <name>TAddPort</name>
    <message>
        <source>Edit Port</source>
        <translation>Edit Port</translation>
    </message>
    <message>
        <source>Add Port</source>
        <translation>Add Port</translation>
    </message>
    <message>
        <source>Port Name</source>
        <translation>Port Name</translation>
    </message>
    <message>
        <source>Timeout (ms)</source>
        <translation>Timeout (ms)</translation>
    </message>
    <message>
        <source>Comm Cycle (s)</source>
        <translation>Comm Cycle (s)</translation>
    </message>
    <message>
        <source>Comm Delay (ms)</source>
        <translation>Comm Delay (ms)</translation>
    </message>
    <message>
        <source>Use TCP/IP</source>
        <translation>Use TCP/IP</translation>
    </message>
    <message>
        <source>Serial Port</source>
        <translation>Serial Port</translation>
    </message>
    <message>
        <source>COM Port:</source>
        <translation>COM Port:</translation>
    </message>
    <message>
        <source>Baudrate:</source>
        <translation>Baudrate:</translation>
    </message>
    <message>
        <source>Parity:</source>
        <translation>Parity:</translation>
    </message>
    <message>
        <source>None</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Odd</source>
        <translation>Odd</translation>
    </message>
    <message>
        <source>Even</source>
        <translation>Even</translation>
    </message>
    <message>
        <source>Stop Bit:</source>
        <translation>Stop Bit:</translation>
    </message>
    <message>
        <source>TCP Port</source>
        <translation>TCP Port</translation>
    </message>
    <message>
        <source>Device Host</source>
        <translation>Device Host</translation>
    </message>
    <message>
        <source>Device Port</source>
        <translation>Device Port</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Name is Used!</source>
        <translation>Name is Used!</translation>
    </message>
    <message>
        <source>Timeout input error!</source>
        <translation>Timeout input error!</translation>
    </message>
    <message>
        <source>Timeout out of range(100~25500)!</source>
        <translation>Timeout out of range(100~25500)!</translation>
    </message>
    <message>
        <source>Period input error!</source>
        <translation>Period input error!</translation>
    </message>
    <message>
        <source>Period out of range(0.1~25.5)!</source>
        <translation>Period out of range(0.1~25.5)!</translation>
    </message>
    <message>
        <source>Delay input error!</source>
        <translation>Delay input error!</translation>
    </message>
    <message>
        <source>Delay out of range(0~65535)!</source>
        <translation>Delay out of range(0~65535)!</translation>
    </message>
    <message>
        <source>IP Port is Used!</source>
        <translation>IP Port is Used!</translation>
    </message>
    <message>
        <source>Serial device %1 does not exist!</source>
        <translation>Serial device %1 does not exist!</translation>
    </message>
    <message>
        <source>COM name is Used!</source>
        <translation>COM name is Used!</translation>
    </message>
</context>
<context>
    <name>TChildView</name>
    <message>
        <source>Trend View</source>
        <translation>Trend View</translation>
    </message>
    <message>
        <source>Grid View</source>
        <translation>Grid View</translation>
    </message>
    <message>
        <source>Polar View</source>
        <translation>Polar View</translation>
    </message>
    <message>
        <source>Bar View</source>
        <translation>Bar View</translation>
    </message>
    <message>
        <source>%1 %2 Trend View</source>
        <translation>%1 %2 Trend View</translation>
    </message>
    <message>
        <source>%1 %2 Grid View</source>
        <translation>%1 %2 Grid View</translation>
    </message>
    <message>
        <source>%1 %2 Polar View</source>
        <translation>%1 %2 Polar View</translation>
    </message>
    <message>
        <source>%1 %2 Bar View</source>
        <translation>%1 %2 Bar View</translation>
    </message>
</context>
<context>
    <name>TComSet</name>
    <message>
        <source>Comm Setting</source>
        <translation>Comm Setting</translation>
    </message>
    <message>
        <source>COM Port:</source>
        <translation>COM Port:</translation>
    </message>
    <message>
        <source>Baudrate:</source>
        <translation>Baudrate:</translation>
    </message>
    <message>
        <source>Parity:</source>
        <translation>Parity:</translation>
    </message>
    <message>
        <source>None</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Odd</source>
        <translation>Odd</translation>
    </message>
    <message>
        <source>Even</source>
        <translation>Even</translation>
    </message>
    <message>
        <source>Stop Bit:</source>
        <translation>Stop Bit:</translation>
    </message>
    <message>
        <source>Device Address:</source>
        <translation>Device Address:</translation>
    </message>
    <message>
        <source>Interval (sec):</source>
        <translation>Interval (sec):</translation>
    </message>
    <message>
        <source>Break Action</source>
        <translation>Break Action</translation>
    </message>
    <message>
        <source>Shutdown Comm</source>
        <translation>Shutdown Comm</translation>
    </message>
    <message>
        <source>Keep Current</source>
        <translation>Keep Current</translation>
    </message>
    <message>
        <source>Fill Max Value</source>
        <translation>Fill Max Value</translation>
    </message>
    <message>
        <source>Fill Min Value</source>
        <translation>Fill Min Value</translation>
    </message>
    <message>
        <source>Fill in -.--</source>
        <translation>Fill in -.--</translation>
    </message>
    <message>
        <source>Use TCP/IP</source>
        <translation>Use TCP/IP</translation>
    </message>
    <message>
        <source>Device Host</source>
        <translation>Device Host</translation>
    </message>
    <message>
        <source>Device Port</source>
        <translation>Device Port</translation>
    </message>
    <message>
        <source>Comm Cycle (s)</source>
        <translation>Comm Cycle (s)</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Period input error!</source>
        <translation>Period input error!</translation>
    </message>
    <message>
        <source>Period out of range(0.1~25.5)!</source>
        <translation>Period out of range(0.1~25.5)!</translation>
    </message>
</context>
<context>
    <name>TDevTreeForm</name>
    <message>
        <source>Device Tree</source>
        <translation>Device Tree</translation>
    </message>
    <message>
        <source>Add &amp;Port</source>
        <translation>Add &amp;Port</translation>
    </message>
    <message>
        <source>Edit Port</source>
        <translation>Edit Port</translation>
    </message>
    <message>
        <source>Delete Port</source>
        <translation>Delete Port</translation>
    </message>
    <message>
        <source>Add &amp;Device</source>
        <translation>Add &amp;Device</translation>
    </message>
    <message>
        <source>Edit Device</source>
        <translation>Edit Device</translation>
    </message>
    <message>
        <source>Delete Device</source>
        <translation>Delete Device</translation>
    </message>
    <message>
        <source>&amp;Unfold All</source>
        <translation>&amp;Unfold All</translation>
    </message>
    <message>
        <source>&amp;Fold All</source>
        <translation>&amp;Fold All</translation>
    </message>
    <message>
        <source>Are you sure you want to delete port and all associated devices?</source>
        <translation>Are you sure you want to delete port and all associated devices?</translation>
    </message>
</context>
<context>
    <name>TFilterSet</name>
    <message>
        <source>Please enter an integer greater than zero</source>
        <translation>Please enter an integer greater than zero</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>The intervening time:</source>
        <translation>The intervening time:</translation>
    </message>
    <message>
        <source>interval</source>
        <translation>interval</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>TGridView</name>
    <message>
        <source>Index</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Filter Data(&amp;T)</source>
        <translation>Filter Data(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Select &amp;All</translation>
    </message>
    <message>
        <source> Data Report</source>
        <translation> Data Report</translation>
    </message>
    <message>
        <source>Print Time:</source>
        <translation>Print Time:</translation>
    </message>
    <message>
        <source>RptTemplate.fr3</source>
        <translation>RptTemplate.fr3</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Print Preview</translation>
    </message>
    <message>
        <source>%1 %2 %3</source>
        <translation>%1 %2 %3</translation>
    </message>
    <message>
        <source>Pages is too more!</source>
        <translation>Pages is too more!</translation>
    </message>
</context>
<context>
    <name>TRangeSet</name>
    <message>
        <source>Be sure start time less than end time!</source>
        <translation>Be sure start time less than end time!</translation>
    </message>
    <message>
        <source>Out of start time!</source>
        <translation>Out of start time!</translation>
    </message>
    <message>
        <source>Out of end time!</source>
        <translation>Out of end time!</translation>
    </message>
    <message>
        <source>Please enter an integer greater than zero</source>
        <translation>Please enter an integer greater than zero</translation>
    </message>
    <message>
        <source>Range Setting</source>
        <translation>Range Setting</translation>
    </message>
    <message>
        <source>Time Range:</source>
        <translation>Time Range:</translation>
    </message>
    <message>
        <source>Start Time:</source>
        <translation>Start Time:</translation>
    </message>
    <message>
        <source>End Time:</source>
        <translation>End Time:</translation>
    </message>
    <message>
        <source>The intervening time:</source>
        <translation>The intervening time:</translation>
    </message>
    <message>
        <source>interval</source>
        <translation>interval</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>TRecComm</name>
    <message>
        <source>Communication</source>
        <translation>Communication</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>TRecMgrMain</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Online</source>
        <translation>&amp;Online</translation>
    </message>
    <message>
        <source>&amp;Curve</source>
        <translation>&amp;Curve</translation>
    </message>
    <message>
        <source>&amp;Tool</source>
        <translation>&amp;Tool</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>Run Mode</source>
        <translation>Run Mode</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Window</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation>&amp;Toolbar</translation>
    </message>
    <message>
        <source>Close|Close current window</source>
        <translation>Close|Close current window</translation>
    </message>
    <message>
        <source>Instrument:</source>
        <translation>Instrument:</translation>
    </message>
    <message>
        <source>Channel num:</source>
        <translation>Channel num:</translation>
    </message>
    <message>
        <source>Record time range:</source>
        <translation>Record time range:</translation>
    </message>
    <message>
        <source>Record Interval:</source>
        <translation>Record Interval:</translation>
    </message>
    <message>
        <source>Total time:</source>
        <translation>Total time:</translation>
    </message>
    <message>
        <source>Empty data file!</source>
        <translation>Empty data file!</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Record files (*.NHD *.nhd);;All files (*)</source>
        <translation>Record files (*.NHD *.nhd);;All files (*)</translation>
    </message>
    <message>
        <source>eHelp.html</source>
        <translation>eHelp.html</translation>
    </message>
    <message>
        <source>Cannot open the help file %1.</source>
        <translation>Cannot open the help file %1.</translation>
    </message>
    <message>
        <source>Run mode changed, please restart this program!</source>
        <translation>Run mode changed, please restart this program!</translation>
    </message>
    <message>
        <source>Online running, Stop and Quit?</source>
        <translation>Online running, Stop and Quit?</translation>
    </message>
    <message>
        <source>ZYB</source>
        <translation>ZYB</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>Open|Open a file</source>
        <translation>Open|Open a file</translation>
    </message>
    <message>
        <source>&amp;Excel Export</source>
        <translation>&amp;Excel Export</translation>
    </message>
    <message>
        <source>Excel Export|Export data to Excel</source>
        <translation>Excel Export|Export data to Excel</translation>
    </message>
    <message>
        <source>Acquire &amp;Real-time Data...</source>
        <translation>Acquire &amp;Real-time Data...</translation>
    </message>
    <message>
        <source>Real-time Curve|Open real-time trend view</source>
        <translation>Real-time Curve|Open real-time trend view</translation>
    </message>
    <message>
        <source>Acquire &amp;History Data...</source>
        <translation>Acquire &amp;History Data...</translation>
    </message>
    <message>
        <source>&amp;Save File</source>
        <translation>&amp;Save File</translation>
    </message>
    <message>
        <source>Save|Save realtime data</source>
        <translation>Save|Save realtime data</translation>
    </message>
    <message>
        <source>&amp;Merge History File</source>
        <translation>&amp;Merge History File</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Print|Print curve or data grid</source>
        <translation>Print|Print curve or data grid</translation>
    </message>
    <message>
        <source>Print Pre&amp;view</source>
        <translation>Print Pre&amp;view</translation>
    </message>
    <message>
        <source>Print Preview|Show print preview window</source>
        <translation>Print Preview|Show print preview window</translation>
    </message>
    <message>
        <source>Close &amp;Window</source>
        <translation>Close &amp;Window</translation>
    </message>
    <message>
        <source>Close|Close current file</source>
        <translation>Close|Close current file</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Exit|Exit application</source>
        <translation>Exit|Exit application</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>Copy|Copies the selection and puts it on the Clipboard</source>
        <translation>Copy|Copies the selection and puts it on the Clipboard</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Find...</translation>
    </message>
    <message>
        <source>Find|Find record</source>
        <translation>Find|Find record</translation>
    </message>
    <message>
        <source>Find &amp;Next...</source>
        <translation>Find &amp;Next...</translation>
    </message>
    <message>
        <source>Find Next|Find next record</source>
        <translation>Find Next|Find next record</translation>
    </message>
    <message>
        <source>&amp;Range Setting...</source>
        <translation>&amp;Range Setting...</translation>
    </message>
    <message>
        <source>&amp;Goto...</source>
        <translation>&amp;Goto...</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Trend View</source>
        <translation>Trend View</translation>
    </message>
    <message>
        <source>Data List</source>
        <translation>Data List</translation>
    </message>
    <message>
        <source>Data List|Show data grid view</source>
        <translation>Data List|Show data grid view</translation>
    </message>
    <message>
        <source>Polar Chart</source>
        <translation>Polar Chart</translation>
    </message>
    <message>
        <source>Bar View</source>
        <translation>Bar View</translation>
    </message>
    <message>
        <source>Digit View</source>
        <translation>Digit View</translation>
    </message>
    <message>
        <source>Accumulation &amp;Report</source>
        <translation>Accumulation &amp;Report</translation>
    </message>
    <message>
        <source>Accumulation Report|Show accumulation report dialog</source>
        <translation>Accumulation Report|Show accumulation report dialog</translation>
    </message>
    <message>
        <source>&amp;File Info...</source>
        <translation>&amp;File Info...</translation>
    </message>
    <message>
        <source>File Info|Show file info dialog</source>
        <translation>File Info|Show file info dialog</translation>
    </message>
    <message>
        <source>Event View</source>
        <translation>Event View</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>&amp;Status Bar</translation>
    </message>
    <message>
        <source>&amp;Start Real-time Record</source>
        <translation>&amp;Start Real-time Record</translation>
    </message>
    <message>
        <source>Start|Start real-time record</source>
        <translation>Start|Start real-time record</translation>
    </message>
    <message>
        <source>S&amp;top Real-time Record</source>
        <translation>S&amp;top Real-time Record</translation>
    </message>
    <message>
        <source>Stop|Stop real-time record</source>
        <translation>Stop|Stop real-time record</translation>
    </message>
    <message>
        <source>&amp;Roll Screen</source>
        <translation>&amp;Roll Screen</translation>
    </message>
    <message>
        <source>&amp;Curve Setting</source>
        <translation>&amp;Curve Setting</translation>
    </message>
    <message>
        <source>&amp;Show All</source>
        <translation>&amp;Show All</translation>
    </message>
    <message>
        <source>Show all|Show all curves</source>
        <translation>Show all|Show all curves</translation>
    </message>
    <message>
        <source>&amp;Hide All</source>
        <translation>&amp;Hide All</translation>
    </message>
    <message>
        <source>Hide all|Hide all curves</source>
        <translation>Hide all|Hide all curves</translation>
    </message>
    <message>
        <source>&amp;Prior 4 Curve</source>
        <translation>&amp;Prior 4 Curve</translation>
    </message>
    <message>
        <source>&amp;Next 4 Curve</source>
        <translation>&amp;Next 4 Curve</translation>
    </message>
    <message>
        <source>&amp;Statistic Data</source>
        <translation>&amp;Statistic Data</translation>
    </message>
    <message>
        <source>Statistic Data|Show statistic data dialog</source>
        <translation>Statistic Data|Show statistic data dialog</translation>
    </message>
    <message>
        <source>&amp;Comm Setting...</source>
        <translation>&amp;Comm Setting...</translation>
    </message>
    <message>
        <source>&amp;Display Setting...</source>
        <translation>&amp;Display Setting...</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>&amp;Cascade</translation>
    </message>
    <message>
        <source>Tile &amp;Horizontally</source>
        <translation>Tile &amp;Horizontally</translation>
    </message>
    <message>
        <source>Tile &amp;Vertically</source>
        <translation>Tile &amp;Vertically</translation>
    </message>
    <message>
        <source>&amp;Minimize All</source>
        <translation>&amp;Minimize All</translation>
    </message>
    <message>
        <source>&amp;Arrange All</source>
        <translation>&amp;Arrange All</translation>
    </message>
    <message>
        <source>&amp;Chinese</source>
        <translation>&amp;Chinese</translation>
    </message>
    <message>
        <source>&amp;English</source>
        <translation>&amp;English</translation>
    </message>
    <message>
        <source>Single Device</source>
        <translation>Single Device</translation>
    </message>
    <message>
        <source>Multi Device</source>
        <translation>Multi Device</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>The simulated recorder cannot start:
%1</source>
        <translation>The simulated recorder cannot start:
%1</translation>
    </message>
    <message>
        <source>Record files (*.NHD)|*.NHD</source>
        <translation>Record files (*.NHD)|*.NHD</translation>
    </message>
    <message>
        <source>Cannot save the file %1:
%2</source>
        <translation>Cannot save the file %1:
%2</translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation>The file does not exist.</translation>
    </message>
    <message>
        <source>It is not a file.</source>
        <translation>It is not a file.</translation>
    </message>
    <message>
        <source>It is not a record file: it is shorter than the record file headers.</source>
        <translation>It is not a record file: it is shorter than the record file headers.</translation>
    </message>
    <message>
        <source>Cannot open the record file %1:
%2</source>
        <translation>Cannot open the record file %1:
%2</translation>
    </message>
    <message>
        <source>A file cannot be saved over itself.</source>
        <translation>A file cannot be saved over itself.</translation>
    </message>
    <message>
        <source>The existing file cannot be replaced.</source>
        <translation>The existing file cannot be replaced.</translation>
    </message>
    <message>
        <source>The file cannot be written.</source>
        <translation>The file cannot be written.</translation>
    </message>
</context>
<context>
    <name>TRecNode</name>
    <message>
        <source>Deice is not sync.</source>
        <translation>Deice is not sync.</translation>
    </message>
    <message>
        <source>Device Disabled.</source>
        <translation>Device Disabled.</translation>
    </message>
    <message>
        <source>Deice is in sync.</source>
        <translation>Deice is in sync.</translation>
    </message>
    <message>
        <source>Deice is Sampling.</source>
        <translation>Deice is Sampling.</translation>
    </message>
    <message>
        <source>Communication timout!</source>
        <translation>Communication timout!</translation>
    </message>
    <message>
        <source>Deice is break.</source>
        <translation>Deice is break.</translation>
    </message>
    <message>
        <source>Port is opened.</source>
        <translation>Port is opened.</translation>
    </message>
    <message>
        <source>Port is closed.</source>
        <translation>Port is closed.</translation>
    </message>
    <message>
        <source>Invalid config file!</source>
        <translation>Invalid config file!</translation>
    </message>
</context>
<context>
    <name>TSysEvent</name>
    <message>
        <source>Event View</source>
        <translation>Event View</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>Copy|Copies the selection and puts it on the Clipboard</source>
        <translation>Copy|Copies the selection and puts it on the Clipboard</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Select All</translation>
    </message>
</context>
<context>
    <name>TSysEventModel</name>
    <message>
        <source>Tick</source>
        <translation>Tick</translation>
    </message>
    <message>
        <source>Thread</source>
        <translation>Thread</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
</context>
<context>
    <name>TTrendView</name>
    <message>
        <source>Trend View</source>
        <translation>Trend View</translation>
    </message>
    <message>
        <source>&amp;Curve Setting</source>
        <translation>&amp;Curve Setting</translation>
    </message>
    <message>
        <source> Channels</source>
        <translation> Channels</translation>
    </message>
    <message>
        <source>Trend print preview</source>
        <translation>Trend print preview</translation>
    </message>
    <message>
        <source>%1 %2 </source>
        <translation>%1 %2 </translation>
    </message>
</context>
<context>
    <name>TViewSet</name>
    <message>
        <source>Display Setting</source>
        <translation>Display Setting</translation>
    </message>
    <message>
        <source>X axis display mode</source>
        <translation>X axis display mode</translation>
    </message>
    <message>
        <source>Y axis display mode</source>
        <translation>Y axis display mode</translation>
    </message>
    <message>
        <source>percent</source>
        <translation>percent</translation>
    </message>
    <message>
        <source>value</source>
        <translation>value</translation>
    </message>
    <message>
        <source>Fix range</source>
        <translation>Fix range</translation>
    </message>
    <message>
        <source>Auto range</source>
        <translation>Auto range</translation>
    </message>
    <message>
        <source>Grid display</source>
        <translation>Grid display</translation>
    </message>
    <message>
        <source>Every</source>
        <translation>Every</translation>
    </message>
    <message>
        <source>Minor</source>
        <translation>Minor</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>Visible</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Color:</translation>
    </message>
    <message>
        <source>Background color:</source>
        <translation>Background color:</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Range Min.</source>
        <translation>Range Min.</translation>
    </message>
    <message>
        <source>Range Max.</source>
        <translation>Range Max.</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>Invert</translation>
    </message>
    <message>
        <source>Auto Scale</source>
        <translation>Auto Scale</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Auxiliary Ruler/Line</source>
        <translation>Auxiliary Ruler/Line</translation>
    </message>
    <message>
        <source>Channels cycle using the 12 colors below.</source>
        <translation>Channels cycle using the 12 colors below.</translation>
    </message>
    <message>
        <source>Color %1:</source>
        <translation>Color %1:</translation>
    </message>
    <message>
        <source>Default Color</source>
        <translation>Default Color</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TZybDevice</name>
    <message>
        <source>file id error!</source>
        <translation>file id error!</translation>
    </message>
    <message>
        <source>start time out of range!</source>
        <translation>start time out of range!</translation>
    </message>
    <message>
        <source>end time out of range!</source>
        <translation>end time out of range!</translation>
    </message>
</context>
</TS>