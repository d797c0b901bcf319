<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>TAboutBox</name>
    <message>
        <source>About %s %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TRecMgrMain</name>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Online</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Curve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Tool</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close|Close current window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instrument:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel num:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record time range:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record Interval:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty data file!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record files (*.NHD *.nhd);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eHelp.html</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open the help file %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run mode changed, please restart this program!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Online running, Stop and Quit?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZYB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open|Open a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Excel Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Excel Export|Export data to Excel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acquire &amp;Real-time Data...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Real-time Curve|Open real-time trend view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acquire &amp;History Data...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save|Save realtime data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Merge History File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print|Print curve or data grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Pre&amp;view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Preview|Show print preview window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close &amp;Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close|Close current file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit|Exit application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy|Copies the selection and puts it on the Clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find|Find record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find &amp;Next...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find Next|Find next record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Range Setting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Goto...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trend View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data List|Show data grid view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Polar Chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bar View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Digit View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accumulation &amp;Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accumulation Report|Show accumulation report dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File Info...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Info|Show file info dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Start Real-time Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start|Start real-time record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;top Real-time Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop|Stop real-time record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Roll Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Curve Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Show All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show all|Show all curves</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Hide All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide all|Hide all curves</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Prior 4 Curve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Next 4 Curve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Statistic Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statistic Data|Show statistic data dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Comm Setting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Display Setting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tile &amp;Horizontally</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tile &amp;Vertically</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Minimize All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Arrange All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Chinese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;English</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Single Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multi Device</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TSysEvent</name>
    <message>
        <source>Event View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy|Copies the selection and puts it on the Clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TSysEventModel</name>
    <message>
        <source>Tick</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thread</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
