<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>EOSError</name>
    <message>
        <location filename="../src/core/units/uExcept.cpp" line="12" />
        <source>System Error.  Code: %1.
%2 (%3)</source>
        <translation>System Error.  Code: %1.
%2 (%3)</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <location filename="../src/gui/shell/frmAboutBox.cpp" line="16" />
        <source>About %s %s</source>
        <translation>About %s %s</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmAboutBox.cpp" line="25" />
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>TAddDevice</name>
    <message>
        <location filename="../src/gui/devices/frmAddDevice.cpp" line="79" />
        <source>Add Device</source>
        <translation>Add Device</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddDevice.cpp" line="80" />
        <source>Port Name</source>
        <translation>Port Name</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddDevice.cpp" line="81" />
        <source>Device Name</source>
        <translation>Device Name</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddDevice.cpp" line="82" />
        <source>Device Address:</source>
        <translation>Device Address:</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddDevice.cpp" line="83" />
        <source>Interval (sec):</source>
        <translation>Interval (sec):</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddDevice.cpp" line="84" />
        <source>Break Action</source>
        <translation>Break Action</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/uDevGuiUtils.cpp" line="126" />
        <source>Shutdown Comm</source>
        <translation>Shutdown Comm</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/uDevGuiUtils.cpp" line="127" />
        <source>Keep Current</source>
        <translation>Keep Current</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/uDevGuiUtils.cpp" line="128" />
        <source>Fill Max Value</source>
        <translation>Fill Max Value</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/uDevGuiUtils.cpp" line="129" />
        <source>Fill Min Value</source>
        <translation>Fill Min Value</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/uDevGuiUtils.cpp" line="130" />
        <source>Fill in -.--</source>
        <translation>Fill in -.--</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddDevice.cpp" line="86" />
        <source>Back Color</source>
        <translation>Back Color</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddDevice.cpp" line="87" />
        <source>Device Disabled</source>
        <translation>Device Disabled</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddDevice.cpp" line="88" />
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddDevice.cpp" line="89" />
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddDevice.cpp" line="131" />
        <location filename="../src/gui/devices/frmAddDevice.cpp" line="138" />
        <source>Name is used!</source>
        <translation>Name is used!</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddDevice.cpp" line="144" />
        <source>Device Address error!</source>
        <translation>Device Address error!</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddDevice.cpp" line="148" />
        <source>Device Address has been used!</source>
        <translation>Device Address has been used!</translation>
    </message>
</context>
<context>
    <name>TAddPort</name>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="98" />
        <source>Edit Port</source>
        <translation>Edit Port</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="98" />
        <source>Add Port</source>
        <translation>Add Port</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="99" />
        <source>Port Name</source>
        <translation>Port Name</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="100" />
        <source>Timeout (ms)</source>
        <translation>Timeout (ms)</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="101" />
        <source>Comm Cycle (s)</source>
        <translation>Comm Cycle (s)</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="102" />
        <source>Comm Delay (ms)</source>
        <translation>Comm Delay (ms)</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="103" />
        <source>Use TCP/IP</source>
        <translation>Use TCP/IP</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="104" />
        <source>Serial Port</source>
        <translation>Serial Port</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="105" />
        <source>COM Port:</source>
        <translation>COM Port:</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="106" />
        <source>Baudrate:</source>
        <translation>Baudrate:</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="107" />
        <source>Parity:</source>
        <translation>Parity:</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/uDevGuiUtils.cpp" line="149" />
        <source>None</source>
        <translation>None</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/uDevGuiUtils.cpp" line="150" />
        <source>Odd</source>
        <translation>Odd</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/uDevGuiUtils.cpp" line="151" />
        <source>Even</source>
        <translation>Even</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="109" />
        <source>Stop Bit:</source>
        <translation>Stop Bit:</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="110" />
        <source>TCP Port</source>
        <translation>TCP Port</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="111" />
        <source>Device Host</source>
        <translation>Device Host</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="112" />
        <source>Device Port</source>
        <translation>Device Port</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="113" />
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="114" />
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="211" />
        <location filename="../src/gui/devices/frmAddPort.cpp" line="226" />
        <source>Name is Used!</source>
        <translation>Name is Used!</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="232" />
        <source>Timeout input error!</source>
        <translation>Timeout input error!</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="236" />
        <source>Timeout out of range(100~25500)!</source>
        <translation>Timeout out of range(100~25500)!</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="241" />
        <source>Period input error!</source>
        <translation>Period input error!</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="245" />
        <source>Period out of range(0.1~25.5)!</source>
        <translation>Period out of range(0.1~25.5)!</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="250" />
        <source>Delay input error!</source>
        <translation>Delay input error!</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="254" />
        <source>Delay out of range(0~65535)!</source>
        <translation>Delay out of range(0~65535)!</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="264" />
        <source>IP Port is Used!</source>
        <translation>IP Port is Used!</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="270" />
        <source>Serial device %1 does not exist!</source>
        <translation>Serial device %1 does not exist!</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="279" />
        <source>COM name is Used!</source>
        <translation>COM name is Used!</translation>
    </message>
</context>
<context>
    <name>TChanSet</name>
    <message>
        <location filename="../src/gui/views/frmChanSet.cpp" line="102" />
        <source>Channel Hide</source>
        <translation>Channel Hide</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmChanSet.cpp" line="103" />
        <source>Select</source>
        <translation>Select</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmChanSet.cpp" line="103" />
        <source>Channel</source>
        <translation>Channel</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmChanSet.cpp" line="104" />
        <source>&amp;Show All</source>
        <translation>&amp;Show All</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmChanSet.cpp" line="105" />
        <source>&amp;Hide All</source>
        <translation>&amp;Hide All</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmChanSet.cpp" line="106" />
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmChanSet.cpp" line="107" />
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>TChartImageSet</name>
    <message>
        <location filename="../src/gui/views/uChartExport.cpp" line="92" />
        <source>The size must lie between %1 and %2.</source>
        <translation>The size must lie between %1 and %2.</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uChartExport.cpp" line="105" />
        <source>Save Chart as Image</source>
        <translation>Save Chart as Image</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uChartExport.cpp" line="107" />
        <source>PNG picture</source>
        <translation>PNG picture</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uChartExport.cpp" line="107" />
        <source>SVG drawing</source>
        <translation>SVG drawing</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uChartExport.cpp" line="107" />
        <source>PDF document</source>
        <translation>PDF document</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uChartExport.cpp" line="112" />
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uChartExport.cpp" line="117" />
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uChartExport.cpp" line="123" />
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uChartExport.cpp" line="124" />
        <source>Width</source>
        <translation>Width</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uChartExport.cpp" line="125" />
        <source>Height</source>
        <translation>Height</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uChartExport.cpp" line="126" />
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uChartExport.cpp" line="181" />
        <source>The picture could not be saved.</source>
        <translation>The picture could not be saved.</translation>
    </message>
</context>
<context>
    <name>TChildView</name>
    <message>
        <location filename="../src/gui/shell/uRecView.cpp" line="133" />
        <source>Trend View</source>
        <translation>Trend View</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uRecView.cpp" line="135" />
        <source>Grid View</source>
        <translation>Grid View</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uRecView.cpp" line="137" />
        <source>Polar View</source>
        <translation>Polar View</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uRecView.cpp" line="139" />
        <source>Bar View</source>
        <translation>Bar View</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uRecView.cpp" line="161" />
        <source>%1 %2 Trend View</source>
        <translation>%1 %2 Trend View</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uRecView.cpp" line="164" />
        <source>%1 %2 Grid View</source>
        <translation>%1 %2 Grid View</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uRecView.cpp" line="167" />
        <source>%1 %2 Polar View</source>
        <translation>%1 %2 Polar View</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uRecView.cpp" line="170" />
        <source>%1 %2 Bar View</source>
        <translation>%1 %2 Bar View</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uRecView.cpp" line="185" />
        <source> (read-only)</source>
        <translation> (read-only)</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uRecView.cpp" line="303" />
        <source>PDF files (*.pdf)|*.pdf</source>
        <translation>PDF files (*.pdf)|*.pdf</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uRecView.cpp" line="308" />
        <source>Save as PDF</source>
        <translation>Save as PDF</translation>
    </message>
</context>
<context>
    <name>TComSet</name>
    <message>
        <location filename="../src/gui/devices/frmComSet.cpp" line="97" />
        <source>Comm Setting</source>
        <translation>Comm Setting</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmComSet.cpp" line="98" />
        <source>COM Port:</source>
        <translation>COM Port:</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmComSet.cpp" line="99" />
        <source>Baudrate:</source>
        <translation>Baudrate:</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmComSet.cpp" line="100" />
        <source>Parity:</source>
        <translation>Parity:</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmComSet.cpp" line="102" />
        <source>Stop Bit:</source>
        <translation>Stop Bit:</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmComSet.cpp" line="103" />
        <source>Device Address:</source>
        <translation>Device Address:</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmComSet.cpp" line="104" />
        <source>Interval (sec):</source>
        <translation>Interval (sec):</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmComSet.cpp" line="105" />
        <source>Break Action</source>
        <translation>Break Action</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmComSet.cpp" line="107" />
        <source>Use TCP/IP</source>
        <translation>Use TCP/IP</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmComSet.cpp" line="108" />
        <source>Device Host</source>
        <translation>Device Host</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmComSet.cpp" line="109" />
        <source>Device Port</source>
        <translation>Device Port</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmComSet.cpp" line="110" />
        <source>Comm Cycle (s)</source>
        <translation>Comm Cycle (s)</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmComSet.cpp" line="111" />
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmComSet.cpp" line="112" />
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmComSet.cpp" line="113" />
        <source>Recorder</source>
        <translation>Recorder</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmComSet.cpp" line="114" />
        <source>MQTT</source>
        <translation>MQTT</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmComSet.cpp" line="186" />
        <source>Period input error!</source>
        <translation>Period input error!</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmComSet.cpp" line="190" />
        <source>Period out of range(0.1~25.5)!</source>
        <translation>Period out of range(0.1~25.5)!</translation>
    </message>
</context>
<context>
    <name>TDevTreeForm</name>
    <message>
        <location filename="../src/gui/devices/frmDevTree.cpp" line="163" />
        <source>Device Tree</source>
        <translation>Device Tree</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmDevTree.cpp" line="164" />
        <source>Add &amp;Port</source>
        <translation>Add &amp;Port</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmDevTree.cpp" line="165" />
        <source>Edit Port</source>
        <translation>Edit Port</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmDevTree.cpp" line="166" />
        <source>Delete Port</source>
        <translation>Delete Port</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmDevTree.cpp" line="167" />
        <source>Add &amp;Device</source>
        <translation>Add &amp;Device</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmDevTree.cpp" line="168" />
        <source>Edit Device</source>
        <translation>Edit Device</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmDevTree.cpp" line="169" />
        <source>Delete Device</source>
        <translation>Delete Device</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmDevTree.cpp" line="170" />
        <source>&amp;Unfold All</source>
        <translation>&amp;Unfold All</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmDevTree.cpp" line="171" />
        <source>&amp;Fold All</source>
        <translation>&amp;Fold All</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmDevTree.cpp" line="173" />
        <source>&amp;MQTT Setting...</source>
        <translation>&amp;MQTT Setting...</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmDevTree.cpp" line="336" />
        <source>Are you sure you want to delete port and all associated devices?</source>
        <translation>Are you sure you want to delete port and all associated devices?</translation>
    </message>
</context>
<context>
    <name>TDigitView</name>
    <message>
        <location filename="../src/gui/views/frmDigitView.cpp" line="66" />
        <source>Digit View</source>
        <translation>Digit View</translation>
    </message>
</context>
<context>
    <name>TExportSet</name>
    <message>
        <location filename="../src/gui/tools/frmExportSet.cpp" line="111" />
        <source>Please enter an integer greater than zero</source>
        <translation>Please enter an integer greater than zero</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmExportSet.cpp" line="122" />
        <source>The file holds no data.</source>
        <translation>The file holds no data.</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmExportSet.cpp" line="149" />
        <source>Excel file(*.xls)|*.xls</source>
        <translation>Excel file(*.xls)|*.xls</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmExportSet.cpp" line="149" />
        <source>Excel workbook(*.xlsx)|*.xlsx</source>
        <translation>Excel workbook(*.xlsx)|*.xlsx</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmExportSet.cpp" line="150" />
        <source>CSV file(*.csv)|*.csv</source>
        <translation>CSV file(*.csv)|*.csv</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmExportSet.cpp" line="159" />
        <location filename="../src/gui/tools/frmExportSet.cpp" line="194" />
        <source>Export failed!</source>
        <translation>Export failed!</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmExportSet.cpp" line="170" />
        <source>Index</source>
        <translation>Index</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmExportSet.cpp" line="171" />
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmExportSet.cpp" line="202" />
        <source>Data exported</source>
        <translation>Data exported</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmExportSet.cpp" line="226" />
        <source>Excel Export</source>
        <translation>Excel Export</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmExportSet.cpp" line="228" />
        <source>The intervening time:</source>
        <translation>The intervening time:</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmExportSet.cpp" line="229" />
        <source>interval</source>
        <translation>interval</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmExportSet.cpp" line="230" />
        <source>Format:</source>
        <translation>Format:</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmExportSet.cpp" line="231" />
        <source>XML spreadsheet (*.xls)</source>
        <translation>XML spreadsheet (*.xls)</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmExportSet.cpp" line="232" />
        <source>Excel workbook (*.xlsx)</source>
        <translation>Excel workbook (*.xlsx)</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmExportSet.cpp" line="233" />
        <source>CSV text, UTF-8 (*.csv)</source>
        <translation>CSV text, UTF-8 (*.csv)</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmExportSet.cpp" line="234" />
        <source>Only the visible channels</source>
        <translation>Only the visible channels</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmExportSet.cpp" line="235" />
        <source>&amp;Export</source>
        <translation>&amp;Export</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmExportSet.cpp" line="236" />
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>TFileInfo</name>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="203" />
        <source>Empty data file!</source>
        <translation>Empty data file!</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="221" />
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="300" />
        <source>Channel %1 info</source>
        <translation>Channel %1 info</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="293" />
        <source>Set file info</source>
        <translation>Set file info</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="299" />
        <source>File info</source>
        <translation>File info</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="301" />
        <source>File name:</source>
        <translation>File name:</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="302" />
        <source>Product name:</source>
        <translation>Product name:</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="303" />
        <source>Unit name:</source>
        <translation>Unit name:</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="304" />
        <source>Unit type:</source>
        <translation>Unit type:</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="305" />
        <source>Chan Count:</source>
        <translation>Channel Count:</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="306" />
        <source>Record time:</source>
        <translation>Record time:</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="307" />
        <source>Record interval:</source>
        <translation>Record interval:</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="308" />
        <source>Tag name:</source>
        <translation>Tag name:</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="309" />
        <source>Unit:</source>
        <translation>Unit:</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="310" />
        <source>Signal:</source>
        <translation>Signal:</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="311" />
        <source>Vert Axis:</source>
        <translation>Vert Axis:</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="312" />
        <source>Color:</source>
        <translation>Color:</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="313" />
        <source>Line width:</source>
        <translation>Line width:</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="314" />
        <source>Visible</source>
        <translation>Visible</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="317" />
        <source>Main</source>
        <translation>Main</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="317" />
        <source>Ruler1</source>
        <translation>Ruler1</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="317" />
        <source>Ruler2</source>
        <translation>Ruler2</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="317" />
        <source>Ruler3</source>
        <translation>Ruler3</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="317" />
        <source>Ruler4</source>
        <translation>Ruler4</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="319" />
        <source>Scale L:</source>
        <translation>Scale L:</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="319" />
        <source>Scale H:</source>
        <translation>Scale H:</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="319" />
        <source>Alarm L:</source>
        <translation>Alarm L:</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="320" />
        <source>Alarm H:</source>
        <translation>Alarm H:</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="320" />
        <source>Alarm LL:</source>
        <translation>Alarm LL:</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="320" />
        <source>Alarm HH:</source>
        <translation>Alarm HH:</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="321" />
        <source>Alarm DBand L:</source>
        <translation>Alarm DBand L:</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="321" />
        <source>Alarm DBand H:</source>
        <translation>Alarm DBand H:</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="321" />
        <source>Alarm DBand LL:</source>
        <translation>Alarm DBand LL:</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="322" />
        <source>Alarm DBand HH:</source>
        <translation>Alarm DBand HH:</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="325" />
        <source>&amp;Prev Chan</source>
        <translation>&amp;Prev Chan</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="326" />
        <source>&amp;Next Chan</source>
        <translation>&amp;Next Chan</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="327" />
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="328" />
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>TFilterSet</name>
    <message>
        <location filename="../src/gui/tools/frmFilterSet.cpp" line="57" />
        <source>Please enter an integer greater than zero</source>
        <translation>Please enter an integer greater than zero</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFilterSet.cpp" line="72" />
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFilterSet.cpp" line="73" />
        <source>The intervening time:</source>
        <translation>The intervening time:</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFilterSet.cpp" line="74" />
        <source>interval</source>
        <translation>interval</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFilterSet.cpp" line="75" />
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFilterSet.cpp" line="76" />
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>TFindSet</name>
    <message>
        <location filename="../src/gui/tools/frmFindSet.cpp" line="120" />
        <location filename="../src/gui/tools/frmFindSet.cpp" line="214" />
        <source>All channels</source>
        <translation>All channels</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFindSet.cpp" line="144" />
        <source>Please enter an float</source>
        <translation>Please enter a number</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFindSet.cpp" line="152" />
        <source>Please enter an float greater than zero</source>
        <translation>Please enter a number not less than zero</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFindSet.cpp" line="177" />
        <source>Not found data!</source>
        <translation>Data not found!</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFindSet.cpp" line="200" />
        <source>Find</source>
        <translation>Find</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFindSet.cpp" line="201" />
        <source>Find value:</source>
        <translation>Find value:</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFindSet.cpp" line="202" />
        <source>Tolerance:</source>
        <translation>Tolerance:</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFindSet.cpp" line="203" />
        <source>Channel:</source>
        <translation>Channel:</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFindSet.cpp" line="204" />
        <source>Start position</source>
        <translation>Start position</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFindSet.cpp" line="205" />
        <source>Start Time</source>
        <translation>Start Time</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFindSet.cpp" line="206" />
        <source>End Time</source>
        <translation>End Time</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFindSet.cpp" line="207" />
        <source>Current Position</source>
        <translation>Current Position</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFindSet.cpp" line="208" />
        <source>Direction</source>
        <translation>Direction</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFindSet.cpp" line="209" />
        <source>Down</source>
        <translation>Down</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFindSet.cpp" line="210" />
        <source>Up</source>
        <translation>Up</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFindSet.cpp" line="211" />
        <source>&amp;Find</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFindSet.cpp" line="212" />
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>TGotoSet</name>
    <message>
        <location filename="../src/gui/tools/frmGotoSet.cpp" line="83" />
        <source>Out of start time!</source>
        <translation>Out of start time!</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmGotoSet.cpp" line="85" />
        <source>Out of end time!</source>
        <translation>Out of end time!</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmGotoSet.cpp" line="107" />
        <source>Goto...</source>
        <translation>Go To</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmGotoSet.cpp" line="108" />
        <source>Time:</source>
        <translation>Time:</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmGotoSet.cpp" line="109" />
        <source>&amp;Goto</source>
        <translation>&amp;Go To</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmGotoSet.cpp" line="110" />
        <source>&amp;Close</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>TGridView</name>
    <message>
        <location filename="../src/core/tools/uGridLines.cpp" line="81" />
        <source>Index</source>
        <translation>Index</translation>
    </message>
    <message>
        <location filename="../src/core/tools/uGridLines.cpp" line="82" />
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmGridView.cpp" line="116" />
        <source>Filter Data(&amp;T)</source>
        <translation>Filter Data(&amp;T)</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmGridView.cpp" line="118" />
        <source>&amp;Copy</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmGridView.cpp" line="120" />
        <source>Select &amp;All</source>
        <translation>Select &amp;All</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmGridView.cpp" line="256" />
        <source> Data Report</source>
        <translation> Data Report</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmGridView.cpp" line="258" />
        <source>Print Time:</source>
        <translation>Print Time:</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmGridView.cpp" line="265" />
        <source>RptTemplate.fr3</source>
        <translation>RptTemplate.fr3</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmGridView.cpp" line="276" />
        <source>Print Preview</source>
        <translation>Print Preview</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmGridView.cpp" line="281" />
        <source>%1 %2 %3</source>
        <translation>%1 %2 %3</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmGridView.cpp" line="293" />
        <source>Pages is too more!</source>
        <translation>Too many pages!</translation>
    </message>
</context>
<context>
    <name>THelpWindow</name>
    <message>
        <location filename="../src/gui/shell/uHelpWindow.cpp" line="121" />
        <source>ZYB Help</source>
        <translation>ZYB Help</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uHelpWindow.cpp" line="122" />
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uHelpWindow.cpp" line="123" />
        <source>Forward</source>
        <translation>Forward</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uHelpWindow.cpp" line="124" />
        <source>Contents</source>
        <translation>Contents</translation>
    </message>
</context>
<context>
    <name>THisData</name>
    <message>
        <location filename="../src/gui/comm/frmHisData.cpp" line="538" />
        <source>History Data</source>
        <translation>History Data</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/frmHisData.cpp" line="539" />
        <source>Index</source>
        <translation>Index</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/frmHisData.cpp" line="539" />
        <source>Start Time</source>
        <translation>Start Time</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/frmHisData.cpp" line="539" />
        <source>End Time</source>
        <translation>End Time</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/frmHisData.cpp" line="539" />
        <location filename="../src/gui/comm/frmHisData.cpp" line="542" />
        <source>Start Read</source>
        <translation>Start Read</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/frmHisData.cpp" line="540" />
        <location filename="../src/gui/comm/frmHisData.cpp" line="543" />
        <source>End Read</source>
        <translation>End Read</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/frmHisData.cpp" line="438" />
        <location filename="../src/gui/comm/frmHisData.cpp" line="540" />
        <location filename="../src/gui/comm/frmHisData.cpp" line="544" />
        <source>Save To</source>
        <translation>Save To</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/frmHisData.cpp" line="541" />
        <source>Read Range</source>
        <translation>Read Range</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/frmHisData.cpp" line="545" />
        <source>&amp;Update</source>
        <translation>&amp;Update</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/frmHisData.cpp" line="546" />
        <source>Select All</source>
        <translation>Select All</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/frmHisData.cpp" line="547" />
        <source>&amp;Rename</source>
        <translation>&amp;Rename</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/frmHisData.cpp" line="548" />
        <source>&amp;Download</source>
        <translation>&amp;Download</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/frmHisData.cpp" line="549" />
        <source>&amp;Close</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/frmHisData.cpp" line="412" />
        <source>Please input new name</source>
        <translation>Please input new name</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/frmHisData.cpp" line="418" />
        <source>Apply to all as prefix?</source>
        <translation>Apply to all as prefix?</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/frmHisData.cpp" line="465" />
        <source>Download is finished</source>
        <translation>Download is finished</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/frmHisData.cpp" line="481" />
        <source>File is exist, overwrite it?</source>
        <translation>The file exists. Overwrite it?</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/frmHisData.cpp" line="525" />
        <source>Do you want to stop downloading?</source>
        <translation>Do you want to stop downloading?</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/frmHisData.cpp" line="493" />
        <source>Cannot write %1:
%2</source>
        <translation>Cannot write %1:
%2</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/uHisList.cpp" line="77" />
        <source>No folder is given to save the history files in.</source>
        <translation>No folder is given to save the history files in.</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/uHisList.cpp" line="80" />
        <source>%1 is not a folder.</source>
        <translation>%1 is not a folder.</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/uHisList.cpp" line="83" />
        <source>The folder %1 cannot be created.</source>
        <translation>The folder %1 cannot be created.</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/uHisList.cpp" line="89" />
        <source>The folder %1 cannot be written.</source>
        <translation>The folder %1 cannot be written.</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/frmHisData.cpp" line="330" />
        <source>History files found: %1</source>
        <translation>History files found: %1</translation>
    </message>
</context>
<context>
    <name>TMeasureCursors</name>
    <message>
        <location filename="../src/gui/views/uMeasureCursors.cpp" line="161" />
        <source>Set Cursor &amp;A Here</source>
        <translation>Set Cursor &amp;A Here</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uMeasureCursors.cpp" line="162" />
        <source>Set Cursor &amp;B Here</source>
        <translation>Set Cursor &amp;B Here</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uMeasureCursors.cpp" line="163" />
        <source>C&amp;lear Cursors A/B</source>
        <translation>C&amp;lear Cursors A/B</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uMeasureCursors.cpp" line="164" />
        <source>S&amp;tatistics A..B...</source>
        <translation>S&amp;tatistics A..B...</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uMeasureCursors.cpp" line="165" />
        <source>E&amp;xport Visible Data...</source>
        <translation>E&amp;xport Visible Data...</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uMeasureCursors.cpp" line="166" />
        <source>Save Chart as &amp;Image...</source>
        <translation>Save Chart as &amp;Image...</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uMeasureCursors.cpp" line="167" />
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uMeasureCursors.cpp" line="168" />
        <source>Statistics...</source>
        <translation>Statistics...</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uMeasureCursors.cpp" line="169" />
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uMeasureCursors.cpp" line="171" />
        <source>No.</source>
        <translation>No.</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uMeasureCursors.cpp" line="171" />
        <source>Channel</source>
        <translation>Channel</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uMeasureCursors.cpp" line="171" />
        <source>At A</source>
        <translation>At A</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uMeasureCursors.cpp" line="171" />
        <source>At B</source>
        <translation>At B</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uMeasureCursors.cpp" line="172" />
        <source>Δt</source>
        <translation>Δt</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uMeasureCursors.cpp" line="172" />
        <source>Δ value</source>
        <translation>Δ value</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uMeasureCursors.cpp" line="172" />
        <source>Min.</source>
        <translation>Min.</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uMeasureCursors.cpp" line="172" />
        <source>Max.</source>
        <translation>Max.</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uMeasureCursors.cpp" line="173" />
        <source>Average</source>
        <translation>Average</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uMeasureCursors.cpp" line="173" />
        <source>Rate (/s)</source>
        <translation>Rate (/s)</translation>
    </message>
</context>
<context>
    <name>TMergeFile</name>
    <message>
        <location filename="../src/gui/tools/frmMergeFile.cpp" line="225" />
        <source>Merge History File</source>
        <translation>Merge History File</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmMergeFile.cpp" line="226" />
        <source>Source Directory</source>
        <translation>Source Directory</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmMergeFile.cpp" line="227" />
        <source>Refer Time</source>
        <translation>Refer Time</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmMergeFile.cpp" line="228" />
        <source>Merge all history files</source>
        <translation>Merge all history files</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmMergeFile.cpp" line="229" />
        <source>Merge history files before Refer Time</source>
        <translation>Merge history files before Refer Time</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmMergeFile.cpp" line="230" />
        <source>Merge history files after Refer Time</source>
        <translation>Merge history files after Refer Time</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmMergeFile.cpp" line="231" />
        <source>Destation File Name</source>
        <translation>Destination File Name</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmMergeFile.cpp" line="232" />
        <source>&amp;Merge</source>
        <translation>&amp;Merge</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmMergeFile.cpp" line="233" />
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmMergeFile.cpp" line="188" />
        <source>Destation file is found, please rename it again!</source>
        <translation>The destination file exists, please choose another name!</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmMergeFile.cpp" line="184" />
        <source>The source directory %1 does not exist!</source>
        <translation>The source directory %1 does not exist!</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmMergeFile.cpp" line="186" />
        <source>Please input the destation file name!</source>
        <translation>Please enter the destination file name!</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmMergeFile.cpp" line="190" />
        <source>The folder of the destation file does not exist!</source>
        <translation>The folder of the destination file does not exist!</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmMergeFile.cpp" line="215" />
        <source>The merge failed:
%1</source>
        <translation>The merge failed:
%1</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmMergeFile.cpp" line="220" />
        <source>Merged into %1</source>
        <translation>Merged into %1</translation>
    </message>
</context>
<context>
    <name>TMomentFields</name>
    <message>
        <location filename="../src/gui/tools/uMomentFields.cpp" line="98" />
        <source>Be sure start time less than end time!</source>
        <translation>Be sure the start time is before the end time!</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/uMomentFields.cpp" line="100" />
        <source>Out of start time!</source>
        <translation>Out of start time!</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/uMomentFields.cpp" line="102" />
        <source>Out of end time!</source>
        <translation>Out of end time!</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/uMomentFields.cpp" line="114" />
        <source>Time Range:</source>
        <translation>Time Range:</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/uMomentFields.cpp" line="115" />
        <source>Start Time:</source>
        <translation>Start Time:</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/uMomentFields.cpp" line="116" />
        <source>End Time:</source>
        <translation>End Time:</translation>
    </message>
</context>
<context>
    <name>TMqttPublisher</name>
    <message>
        <location filename="../src/core/mqtt/uMqttPublisher.cpp" line="140" />
        <location filename="../src/core/mqtt/uMqttPublisher.cpp" line="319" />
        <location filename="../src/core/mqtt/uMqttPublisher.cpp" line="385" />
        <source>The connection to the MQTT broker %1:%2 was lost: %3</source>
        <translation>The connection to the MQTT broker %1:%2 was lost: %3</translation>
    </message>
    <message>
        <location filename="../src/core/mqtt/uMqttPublisher.cpp" line="149" />
        <source>The MQTT broker %1:%2 did not answer the connection request</source>
        <translation>The MQTT broker %1:%2 did not answer the connection request</translation>
    </message>
    <message>
        <location filename="../src/core/mqtt/uMqttPublisher.cpp" line="207" />
        <source>The MQTT client cannot be created: %1</source>
        <translation>The MQTT client cannot be created: %1</translation>
    </message>
    <message>
        <location filename="../src/core/mqtt/uMqttPublisher.cpp" line="232" />
        <source>TLS cannot be set up with the certificate authority file %1: %2</source>
        <translation>TLS cannot be set up with the certificate authority file %1: %2</translation>
    </message>
    <message>
        <location filename="../src/core/mqtt/uMqttPublisher.cpp" line="246" />
        <source>The TLS handshake with the MQTT broker %1 failed: %2</source>
        <translation>The TLS handshake with the MQTT broker %1 failed: %2</translation>
    </message>
    <message>
        <location filename="../src/core/mqtt/uMqttPublisher.cpp" line="248" />
        <source>The MQTT broker %1 cannot be reached: %2</source>
        <translation>The MQTT broker %1 cannot be reached: %2</translation>
    </message>
    <message>
        <location filename="../src/core/mqtt/uMqttPublisher.cpp" line="330" />
        <source>An MQTT message to %1 cannot be sent and is dropped: %2</source>
        <translation>An MQTT message to %1 cannot be sent and is dropped: %2</translation>
    </message>
    <message>
        <location filename="../src/core/mqtt/uMqttPublisher.cpp" line="343" />
        <source>The MQTT queue is full: the oldest rows are dropped (%1 rows dropped so far)</source>
        <translation>The MQTT queue is full: the oldest rows are dropped (%1 rows dropped so far)</translation>
    </message>
    <message>
        <location filename="../src/core/mqtt/uMqttPublisher.cpp" line="359" />
        <source>The MQTT broker %1 refused the connection: %2</source>
        <translation>The MQTT broker %1 refused the connection: %2</translation>
    </message>
    <message>
        <location filename="../src/core/mqtt/uMqttPublisher.cpp" line="372" />
        <source>Connected to the MQTT broker %1</source>
        <translation>Connected to the MQTT broker %1</translation>
    </message>
</context>
<context>
    <name>TMqttSet</name>
    <message>
        <location filename="../src/gui/devices/frmMqttSet.cpp" line="86" />
        <location filename="../src/gui/devices/frmMqttSet.cpp" line="102" />
        <source>Password File</source>
        <translation>Password File</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmMqttSet.cpp" line="88" />
        <source>Certificate Authority File</source>
        <translation>Certificate Authority File</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmMqttSet.cpp" line="95" />
        <source>Publish live rows to an MQTT broker</source>
        <translation>Publish live rows to an MQTT broker</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmMqttSet.cpp" line="96" />
        <source>Broker Host</source>
        <translation>Broker Host</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmMqttSet.cpp" line="97" />
        <source>Broker Port</source>
        <translation>Broker Port</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmMqttSet.cpp" line="98" />
        <source>Client ID</source>
        <translation>Client ID</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmMqttSet.cpp" line="99" />
        <source>zyb- and the computer's name</source>
        <translation>zyb- and the computer's name</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmMqttSet.cpp" line="100" />
        <source>Topic Prefix</source>
        <translation>Topic Prefix</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmMqttSet.cpp" line="101" />
        <source>User Name</source>
        <translation>User Name</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmMqttSet.cpp" line="103" />
        <source>a file only you can read</source>
        <translation>a file only you can read</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmMqttSet.cpp" line="104" />
        <source>Use TLS</source>
        <translation>Use TLS</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmMqttSet.cpp" line="105" />
        <source>CA File</source>
        <translation>CA File</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmMqttSet.cpp" line="106" />
        <source>Rows kept per recorder while the broker is away</source>
        <translation>Rows kept per recorder while the broker is away</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmMqttSet.cpp" line="107" />
        <source>Topics: prefix/port/recorder/data, /meta and /status. Changes take effect when OK is pressed.</source>
        <translation>Topics: prefix/port/recorder/data, /meta and /status. Changes take effect when OK is pressed.</translation>
    </message>
</context>
<context>
    <name>TMqttSetDlg</name>
    <message>
        <location filename="../src/gui/devices/frmMqttSet.cpp" line="233" />
        <source>MQTT Setting</source>
        <translation>MQTT Setting</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmMqttSet.cpp" line="234" />
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmMqttSet.cpp" line="235" />
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>TMqttSettings</name>
    <message>
        <location filename="../src/core/mqtt/uMqttSettings.cpp" line="55" />
        <source>The broker host is missing.</source>
        <translation>The broker host is missing.</translation>
    </message>
    <message>
        <location filename="../src/core/mqtt/uMqttSettings.cpp" line="58" />
        <source>The broker port must lie between 1 and 65535.</source>
        <translation>The broker port must lie between 1 and 65535.</translation>
    </message>
    <message>
        <location filename="../src/core/mqtt/uMqttSettings.cpp" line="63" />
        <source>The client id may have at most 23 bytes.</source>
        <translation>The client id may have at most 23 bytes.</translation>
    </message>
    <message>
        <location filename="../src/core/mqtt/uMqttSettings.cpp" line="65" />
        <source>The queue size must lie between 1 and %1 rows.</source>
        <translation>The queue size must lie between 1 and %1 rows.</translation>
    </message>
    <message>
        <location filename="../src/core/mqtt/uMqttSettings.cpp" line="70" />
        <source>TLS needs the file of the certificate authority.</source>
        <translation>TLS needs the file of the certificate authority.</translation>
    </message>
    <message>
        <location filename="../src/core/mqtt/uMqttSettings.cpp" line="86" />
        <source>The topic prefix is missing.</source>
        <translation>The topic prefix is missing.</translation>
    </message>
    <message>
        <location filename="../src/core/mqtt/uMqttSettings.cpp" line="88" />
        <source>The topic prefix may not contain the wildcards + and #.</source>
        <translation>The topic prefix may not contain the wildcards + and #.</translation>
    </message>
    <message>
        <location filename="../src/core/mqtt/uMqttSettings.cpp" line="91" />
        <source>The topic prefix may not contain the character NUL.</source>
        <translation>The topic prefix may not contain the character NUL.</translation>
    </message>
    <message>
        <location filename="../src/core/mqtt/uMqttSettings.cpp" line="96" />
        <source>The levels of the topic prefix may not be empty.</source>
        <translation>The levels of the topic prefix may not be empty.</translation>
    </message>
    <message>
        <location filename="../src/core/mqtt/uMqttSettings.cpp" line="98" />
        <source>The topic prefix is too long.</source>
        <translation>The topic prefix is too long.</translation>
    </message>
    <message>
        <location filename="../src/core/mqtt/uMqttSettings.cpp" line="104" />
        <source>belongs to another user</source>
        <translation>belongs to another user</translation>
    </message>
    <message>
        <location filename="../src/core/mqtt/uMqttSettings.cpp" line="106" />
        <source>may be read or written by others (allow the owner only: chmod 600)</source>
        <translation>may be read or written by others (allow the owner only: chmod 600)</translation>
    </message>
    <message>
        <location filename="../src/core/mqtt/uMqttSettings.cpp" line="116" />
        <source>The password file %1 does not exist.</source>
        <translation>The password file %1 does not exist.</translation>
    </message>
    <message>
        <location filename="../src/core/mqtt/uMqttSettings.cpp" line="120" />
        <source>The password file %1 is not a file.</source>
        <translation>The password file %1 is not a file.</translation>
    </message>
    <message>
        <location filename="../src/core/mqtt/uMqttSettings.cpp" line="126" />
        <source>The password file %1 is refused: it %2.</source>
        <translation>The password file %1 is refused: it %2.</translation>
    </message>
    <message>
        <location filename="../src/core/mqtt/uMqttSettings.cpp" line="131" />
        <source>The password file %1 cannot be read.</source>
        <translation>The password file %1 cannot be read.</translation>
    </message>
</context>
<context>
    <name>TPolarView</name>
    <message>
        <location filename="../src/gui/views/frmPolarView.cpp" line="218" />
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmPolarView.cpp" line="219" />
        <source>&amp;Hide Channel</source>
        <translation>&amp;Hide Channel</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmPolarView.cpp" line="220" />
        <source>&amp;Time Axis</source>
        <translation>&amp;Time Axis</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmPolarView.cpp" line="221" />
        <source>1 Hour</source>
        <translation>1 Hour</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmPolarView.cpp" line="221" />
        <source>4 Hours</source>
        <translation>4 Hours</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmPolarView.cpp" line="221" />
        <source>8 Hours</source>
        <translation>8 Hours</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmPolarView.cpp" line="221" />
        <source>12 Hours</source>
        <translation>12 Hours</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmPolarView.cpp" line="222" />
        <source>24 Hours</source>
        <translation>24 Hours</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmPolarView.cpp" line="505" />
        <source>Polar print preview</source>
        <translation>Polar print preview</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmPolarView.cpp" line="507" />
        <source>Polar View</source>
        <translation>Polar View</translation>
    </message>
</context>
<context>
    <name>TRangeSet</name>
    <message>
        <location filename="../src/gui/tools/frmRangeSet.cpp" line="146" />
        <source>Be sure start time less than end time!</source>
        <translation>Be sure the start time is before the end time!</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmRangeSet.cpp" line="148" />
        <source>Out of start time!</source>
        <translation>Out of start time!</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmRangeSet.cpp" line="150" />
        <source>Out of end time!</source>
        <translation>Out of end time!</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmRangeSet.cpp" line="172" />
        <source>Please enter an integer greater than zero</source>
        <translation>Please enter an integer greater than zero</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmRangeSet.cpp" line="191" />
        <source>Range Setting</source>
        <translation>Range Setting</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmRangeSet.cpp" line="192" />
        <source>Time Range:</source>
        <translation>Time Range:</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmRangeSet.cpp" line="193" />
        <source>Start Time:</source>
        <translation>Start Time:</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmRangeSet.cpp" line="194" />
        <source>End Time:</source>
        <translation>End Time:</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmRangeSet.cpp" line="195" />
        <source>The intervening time:</source>
        <translation>The intervening time:</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmRangeSet.cpp" line="196" />
        <source>interval</source>
        <translation>interval</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmRangeSet.cpp" line="197" />
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmRangeSet.cpp" line="198" />
        <source>&amp;Close</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>TRecComm</name>
    <message>
        <location filename="../src/gui/comm/frmRecComm.cpp" line="81" />
        <location filename="../src/gui/comm/frmRecComm.cpp" line="175" />
        <source>Communication</source>
        <translation>Communication</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/frmRecComm.cpp" line="82" />
        <location filename="../src/gui/comm/frmRecComm.cpp" line="176" />
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/frmRecComm.cpp" line="140" />
        <source>%1 The program keeps trying; Cancel stops the start.</source>
        <translation>%1 The program keeps trying; Cancel stops the start.</translation>
    </message>
</context>
<context>
    <name>TRecFile</name>
    <message>
        <location filename="../src/core/recdata/uRecFile.cpp" line="106" />
        <source>It is %1 bytes long; record files of 2 GiB or more are not supported.</source>
        <translation>It is %1 bytes long; record files of 2 GiB or more are not supported.</translation>
    </message>
    <message>
        <location filename="../src/core/recdata/uRecFile.cpp" line="116" />
        <source>It is corrupt: its header names %1 channels, whose descriptions need %2 bytes, but the file has %3.</source>
        <translation>It is corrupt: its header names %1 channels, whose descriptions need %2 bytes, but the file has %3.</translation>
    </message>
</context>
<context>
    <name>TRecFileMerge</name>
    <message>
        <location filename="../src/core/recdata/uRecFileMerge.cpp" line="327" />
        <source>No more than one history files is found!</source>
        <translation>Fewer than two history files were found!</translation>
    </message>
    <message>
        <location filename="../src/core/recdata/uRecFileMerge.cpp" line="140" />
        <source>The Record Interval is different, action is stopped!</source>
        <translation>The Record Interval is different, action is stopped!</translation>
    </message>
    <message>
        <location filename="../src/core/recdata/uRecFileMerge.cpp" line="146" />
        <source>The UnitInfo is different, action is stopped!</source>
        <translation>The UnitInfo is different, action is stopped!</translation>
    </message>
    <message>
        <location filename="../src/core/recdata/uRecFileMerge.cpp" line="155" />
        <source>The Channel[%1] is different, action is stopped!</source>
        <translation>The Channel[%1] is different, action is stopped!</translation>
    </message>
    <message>
        <location filename="../src/core/recdata/uRecFileMerge.cpp" line="165" />
        <source>The Record Interval is zero, action is stopped!</source>
        <translation>The Record Interval is zero, action is stopped!</translation>
    </message>
    <message>
        <location filename="../src/core/recdata/uRecFileMerge.cpp" line="191" />
        <source>The end time in the file header does not match its record count, the records are placed by their count!</source>
        <translation>The end time in the file header does not match its record count, the records are placed by their count!</translation>
    </message>
    <message>
        <location filename="../src/core/recdata/uRecFileMerge.cpp" line="222" />
        <source>The time range is overlapped, action is stopped!</source>
        <translation>The time ranges overlap, action is stopped!</translation>
    </message>
    <message>
        <location filename="../src/core/recdata/uRecFileMerge.cpp" line="261" />
        <source>The destination file is one of the source files, action is stopped!</source>
        <translation>The destination file is one of the source files, action is stopped!</translation>
    </message>
    <message>
        <location filename="../src/core/recdata/uRecFileMerge.cpp" line="275" />
        <source>The merged file would reach 2 GiB, action is stopped!</source>
        <translation>The merged file would reach 2 GiB, action is stopped!</translation>
    </message>
</context>
<context>
    <name>TRecMgrMain</name>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="109" />
        <source>Undo Replace</source>
        <translation>Undo Replace</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmRecMgrMain.cpp" line="422" />
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmRecMgrMain.cpp" line="423" />
        <source>&amp;Edit</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmRecMgrMain.cpp" line="424" />
        <source>&amp;View</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmRecMgrMain.cpp" line="425" />
        <source>&amp;Online</source>
        <translation>&amp;Online</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmRecMgrMain.cpp" line="426" />
        <source>&amp;Curve</source>
        <translation>&amp;Curve</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmRecMgrMain.cpp" line="427" />
        <source>&amp;Tool</source>
        <translation>&amp;Tool</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmRecMgrMain.cpp" line="428" />
        <location filename="../src/gui/shell/frmRecMgrMain.cpp" line="581" />
        <source>&amp;Language</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmRecMgrMain.cpp" line="429" />
        <source>Run Mode</source>
        <translation>Run Mode</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmRecMgrMain.cpp" line="430" />
        <source>&amp;Window</source>
        <translation>&amp;Window</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmRecMgrMain.cpp" line="431" />
        <location filename="../src/gui/shell/uShellActions.cpp" line="92" />
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmRecMgrMain.cpp" line="432" />
        <location filename="../src/gui/shell/uShellActions.cpp" line="69" />
        <source>&amp;Toolbar</source>
        <translation>&amp;Toolbar</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmRecMgrMain.cpp" line="433" />
        <source>Close|Close current window</source>
        <translation>Close|Close current window</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uStatusPanels.cpp" line="45" />
        <source>Instrument:</source>
        <translation>Instrument:</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uStatusPanels.cpp" line="46" />
        <source>Channel num:</source>
        <translation>Channel num:</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uStatusPanels.cpp" line="47" />
        <source>Record time range:</source>
        <translation>Record time range:</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uStatusPanels.cpp" line="48" />
        <source>Record Interval:</source>
        <translation>Record Interval:</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uStatusPanels.cpp" line="49" />
        <source>Total time:</source>
        <translation>Total time:</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmRecMgrMain.cpp" line="582" />
        <source>&amp;Language (stop recording to switch)</source>
        <translation>&amp;Language (stop recording to switch)</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmRecMgrMain.cpp" line="659" />
        <source>Empty data file!</source>
        <translation>Empty data file!</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmRecMgrMain.cpp" line="674" />
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmRecMgrMain.cpp" line="674" />
        <source>Record files (*.NHD *.nhd);;All files (*)</source>
        <translation>Record files (*.NHD *.nhd);;All files (*)</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmRecMgrMain.cpp" line="701" />
        <location filename="../src/gui/shell/frmRecMgrMain.cpp" line="703" />
        <source>eHelp.html</source>
        <translation>eHelp.html</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmRecMgrMain.cpp" line="703" />
        <source>Cannot open the help file %1.</source>
        <translation>Cannot open the help file %1.</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmRecMgrMain.cpp" line="738" />
        <source>Run mode changed, please restart this program!</source>
        <translation>Run mode changed, please restart this program!</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmRecMgrMain.cpp" line="916" />
        <source>Online running, Stop and Quit?</source>
        <translation>Recording is running. Stop it and quit?</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uGuiUtils.cpp" line="23" />
        <source>ZYB</source>
        <translation>ZYB</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uGuiUtils.cpp" line="96" />
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uGuiUtils.cpp" line="97" />
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="16" />
        <source>&amp;Open</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="17" />
        <source>Open|Open a file</source>
        <translation>Open|Open a file</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="18" />
        <source>&amp;Excel Export</source>
        <translation>&amp;Excel Export</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="19" />
        <source>Excel Export|Export data to Excel</source>
        <translation>Excel Export|Export data to Excel</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="21" />
        <source>Acquire &amp;Real-time Data...</source>
        <translation>Acquire &amp;Real-time Data...</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="22" />
        <source>Real-time Curve|Open real-time trend view</source>
        <translation>Real-time Curve|Open real-time trend view</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="24" />
        <source>Acquire &amp;History Data...</source>
        <translation>Acquire &amp;History Data...</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="26" />
        <source>&amp;Save File</source>
        <translation>&amp;Save File</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="27" />
        <source>Save|Save realtime data</source>
        <translation>Save|Save realtime data</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="29" />
        <source>&amp;Merge History File</source>
        <translation>&amp;Merge History File</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="30" />
        <source>&amp;Print</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="31" />
        <source>Print|Print curve or data grid</source>
        <translation>Print|Print curve or data grid</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="33" />
        <source>Print Pre&amp;view</source>
        <translation>Print Pre&amp;view</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="34" />
        <source>Print Preview|Show print preview window</source>
        <translation>Print Preview|Show print preview window</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="36" />
        <source>Close &amp;Window</source>
        <translation>Close &amp;Window</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="37" />
        <source>Close|Close current file</source>
        <translation>Close|Close current file</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="39" />
        <source>E&amp;xit</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="40" />
        <source>Exit|Exit application</source>
        <translation>Exit|Exit application</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="42" />
        <source>&amp;Copy</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="43" />
        <source>Copy|Copies the selection and puts it on the Clipboard</source>
        <translation>Copy|Copies the selection and puts it on the Clipboard</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="45" />
        <source>Select All</source>
        <translation>Select All</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="47" />
        <source>&amp;Find...</source>
        <translation>&amp;Find...</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="48" />
        <source>Find|Find record</source>
        <translation>Find|Find record</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="49" />
        <source>Find &amp;Next...</source>
        <translation>Find &amp;Next...</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="50" />
        <source>Find Next|Find next record</source>
        <translation>Find Next|Find next record</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="51" />
        <source>&amp;Range Setting...</source>
        <translation>&amp;Range Setting...</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="53" />
        <source>&amp;Goto...</source>
        <translation>&amp;Goto...</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="54" />
        <source>Replace</source>
        <translation>Replace</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="56" />
        <source>Trend View</source>
        <translation>Trend View</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="58" />
        <source>Data List</source>
        <translation>Data List</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="59" />
        <source>Data List|Show data grid view</source>
        <translation>Data List|Show data grid view</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="60" />
        <source>Polar Chart</source>
        <translation>Polar Chart</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="61" />
        <source>Bar View</source>
        <translation>Bar View</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="62" />
        <source>Digit View</source>
        <translation>Digit View</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="63" />
        <source>Accumulation &amp;Report</source>
        <translation>Accumulation &amp;Report</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="64" />
        <source>Accumulation Report|Show accumulation report dialog</source>
        <translation>Accumulation Report|Show accumulation report dialog</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="66" />
        <source>&amp;File Info...</source>
        <translation>&amp;File Info...</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="67" />
        <source>File Info|Show file info dialog</source>
        <translation>File Info|Show file info dialog</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="68" />
        <source>Event View</source>
        <translation>Event View</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="70" />
        <source>&amp;Status Bar</source>
        <translation>&amp;Status Bar</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="71" />
        <source>&amp;Start Real-time Record</source>
        <translation>&amp;Start Real-time Record</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="72" />
        <source>Start|Start real-time record</source>
        <translation>Start|Start real-time record</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="73" />
        <source>S&amp;top Real-time Record</source>
        <translation>S&amp;top Real-time Record</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="74" />
        <source>Stop|Stop real-time record</source>
        <translation>Stop|Stop real-time record</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="75" />
        <source>&amp;Roll Screen</source>
        <translation>&amp;Roll Screen</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="76" />
        <source>&amp;Curve Setting</source>
        <translation>&amp;Curve Setting</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="77" />
        <source>&amp;Show All</source>
        <translation>&amp;Show All</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="78" />
        <source>Show all|Show all curves</source>
        <translation>Show all|Show all curves</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="79" />
        <source>&amp;Hide All</source>
        <translation>&amp;Hide All</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="80" />
        <source>Hide all|Hide all curves</source>
        <translation>Hide all|Hide all curves</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="81" />
        <source>&amp;Prior 4 Curve</source>
        <translation>&amp;Prior 4 Curve</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="83" />
        <source>&amp;Next 4 Curve</source>
        <translation>&amp;Next 4 Curve</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="85" />
        <source>&amp;Statistic Data</source>
        <translation>&amp;Statistic Data</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="86" />
        <source>Statistic Data|Show statistic data dialog</source>
        <translation>Statistic Data|Show statistic data dialog</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="88" />
        <source>&amp;Comm Setting...</source>
        <translation>&amp;Comm Setting...</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="90" />
        <source>&amp;Display Setting...</source>
        <translation>&amp;Display Setting...</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="94" />
        <source>&amp;About...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="95" />
        <source>&amp;Cascade</source>
        <translation>&amp;Cascade</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="98" />
        <source>Tile &amp;Horizontally</source>
        <translation>Tile &amp;Horizontally</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="99" />
        <source>Tile &amp;Vertically</source>
        <translation>Tile &amp;Vertically</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="101" />
        <source>&amp;Minimize All</source>
        <translation>&amp;Minimize All</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="103" />
        <source>&amp;Arrange All</source>
        <translation>&amp;Arrange All</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="104" />
        <source>&amp;Chinese</source>
        <translation>&amp;Chinese</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="105" />
        <source>&amp;English</source>
        <translation>&amp;English</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="107" />
        <source>Single Device</source>
        <translation>Single Device</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="108" />
        <source>Multi Device</source>
        <translation>Multi Device</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmRecMgrMain.cpp" line="235" />
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uDemo.cpp" line="318" />
        <source>The simulated recorder cannot start:
%1</source>
        <translation>The simulated recorder cannot start:
%1</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uDocOpen.cpp" line="75" />
        <source>Record files (*.NHD)|*.NHD</source>
        <translation>Record files (*.NHD)|*.NHD</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uDocOpen.cpp" line="83" />
        <source>Cannot save the file %1:
%2</source>
        <translation>Cannot save the file %1:
%2</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uDocOpen.cpp" line="108" />
        <source>The file %1 holds %2 of the %3 rows its header names; opened what is there.</source>
        <translation>The file %1 holds %2 of the %3 rows its header names; opened what is there.</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uDocOpen.cpp" line="122" />
        <source>The file does not exist.</source>
        <translation>The file does not exist.</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uDocOpen.cpp" line="124" />
        <source>It is not a file.</source>
        <translation>It is not a file.</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uDocOpen.cpp" line="128" />
        <location filename="../src/gui/shell/uDocOpen.cpp" line="149" />
        <source>The file holds no recording.</source>
        <translation>The file holds no recording.</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uDocOpen.cpp" line="130" />
        <source>It is not a record file: it is shorter than the record file headers.</source>
        <translation>It is not a record file: it is shorter than the record file headers.</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uDocOpen.cpp" line="162" />
        <source>Cannot open the record file %1:
%2</source>
        <translation>Cannot open the record file %1:
%2</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uDocOpen.cpp" line="182" />
        <source>A file cannot be saved over itself.</source>
        <translation>A file cannot be saved over itself.</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uDocOpen.cpp" line="192" />
        <source>The existing file cannot be replaced.</source>
        <translation>The existing file cannot be replaced.</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uDocOpen.cpp" line="196" />
        <source>The file cannot be written.</source>
        <translation>The file cannot be written.</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uWorkspace.cpp" line="224" />
        <source>Open the files of the last session again?
%1</source>
        <translation>Open the files of the last session again?
%1</translation>
    </message>
</context>
<context>
    <name>TRecNode</name>
    <message>
        <location filename="../src/core/devices/uDevTree.cpp" line="221" />
        <location filename="../src/core/devices/uDevTree.cpp" line="261" />
        <source>Deice is not sync.</source>
        <translation>Device is not in sync.</translation>
    </message>
    <message>
        <location filename="../src/core/devices/uDevTree.cpp" line="258" />
        <source>Device Disabled.</source>
        <translation>Device Disabled.</translation>
    </message>
    <message>
        <location filename="../src/core/devices/uDevTree.cpp" line="264" />
        <source>Deice is in sync.</source>
        <translation>Device is in sync.</translation>
    </message>
    <message>
        <location filename="../src/core/devices/uDevTree.cpp" line="267" />
        <source>Deice is Sampling.</source>
        <translation>Device is sampling.</translation>
    </message>
    <message>
        <location filename="../src/core/devices/uDevTree.cpp" line="270" />
        <source>Communication timout!</source>
        <translation>Communication timeout!</translation>
    </message>
    <message>
        <location filename="../src/core/devices/uDevTree.cpp" line="273" />
        <source>Deice is break.</source>
        <translation>Device connection is broken.</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uMbLinker.cpp" line="181" />
        <location filename="../src/core/comm/uMbLinker.cpp" line="250" />
        <location filename="../src/core/devices/uDevTree.cpp" line="370" />
        <source>Port is opened.</source>
        <translation>Port is opened.</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uMbLinker.cpp" line="228" />
        <location filename="../src/core/devices/uDevTree.cpp" line="372" />
        <source>Port is closed.</source>
        <translation>Port is closed.</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uMbLinker.cpp" line="420" />
        <source>Connection to %1 refused.</source>
        <translation>Connection to %1 refused.</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uMbLinker.cpp" line="422" />
        <source>No answer from %1.</source>
        <translation>No answer from %1.</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uMbLinker.cpp" line="425" />
        <source>%1 cannot be reached.</source>
        <translation>%1 cannot be reached.</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uMbLinker.cpp" line="427" />
        <source>Cannot connect to %1.</source>
        <translation>Cannot connect to %1.</translation>
    </message>
    <message>
        <location filename="../src/core/devices/uDevTree.cpp" line="552" />
        <source>Invalid config file!</source>
        <translation>Invalid config file!</translation>
    </message>
</context>
<context>
    <name>TRecentFilesMenu</name>
    <message>
        <location filename="../src/gui/shell/uRecentFiles.cpp" line="62" />
        <location filename="../src/gui/shell/uRecentFiles.cpp" line="104" />
        <source>Recent &amp;Files</source>
        <translation>Recent &amp;Files</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uRecentFiles.cpp" line="95" />
        <source>The file %1 no longer exists.</source>
        <translation>The file %1 no longer exists.</translation>
    </message>
</context>
<context>
    <name>TReplaceSet</name>
    <message>
        <location filename="../src/gui/tools/frmReplaceSet.cpp" line="138" />
        <source>共查找替换%d行数据。</source>
        <translation>%d rows of data found and replaced.</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmReplaceSet.cpp" line="152" />
        <source>Be sure start time less than end time!</source>
        <translation>Be sure the start time is before the end time!</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmReplaceSet.cpp" line="154" />
        <source>Out of start time!</source>
        <translation>Out of start time!</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmReplaceSet.cpp" line="156" />
        <source>Out of end time!</source>
        <translation>Out of end time!</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmReplaceSet.cpp" line="166" />
        <source>Please enter an float</source>
        <translation>Please enter a number</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmReplaceSet.cpp" line="185" />
        <source>Find &amp; Replace</source>
        <translation>Find &amp; Replace</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmReplaceSet.cpp" line="186" />
        <source>Time Range:</source>
        <translation>Time Range:</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmReplaceSet.cpp" line="187" />
        <source>Start Time:</source>
        <translation>Start Time:</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmReplaceSet.cpp" line="188" />
        <source>End Time:</source>
        <translation>End Time:</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmReplaceSet.cpp" line="189" />
        <source>Channel:</source>
        <translation>Channel:</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmReplaceSet.cpp" line="190" />
        <source>Value:</source>
        <translation>Value:</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmReplaceSet.cpp" line="191" />
        <source>High Replace</source>
        <translation>High Replace</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmReplaceSet.cpp" line="192" />
        <source>Low Replace</source>
        <translation>Low Replace</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmReplaceSet.cpp" line="193" />
        <source>&amp;Replace</source>
        <translation>&amp;Replace</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmReplaceSet.cpp" line="194" />
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>TSerialChannel</name>
    <message>
        <location filename="../src/core/comm/uSerialChannel.cpp" line="37" />
        <source>Error opening serial port%1: %2</source>
        <translation>Error opening serial port%1: %2</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uSerialChannel.cpp" line="67" />
        <source>no port name</source>
        <translation>no port name</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uSerialChannel.cpp" line="91" />
        <source>unsupported baud rate %1</source>
        <translation>unsupported baud rate %1</translation>
    </message>
</context>
<context>
    <name>TStatData</name>
    <message>
        <location filename="../src/gui/views/frmStatData.cpp" line="121" />
        <source>Please enter an integer greater than zero</source>
        <translation>Please enter an integer greater than zero</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmStatData.cpp" line="139" />
        <source>Lower limit value input error!</source>
        <translation>Lower limit value input error!</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmStatData.cpp" line="143" />
        <source>Upper limit value input error!</source>
        <translation>Upper limit value input error!</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmStatData.cpp" line="215" />
        <location filename="../src/gui/views/frmStatData.cpp" line="263" />
        <source>Min Value</source>
        <translation>Min Value</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmStatData.cpp" line="215" />
        <location filename="../src/gui/views/frmStatData.cpp" line="264" />
        <source>Max Value</source>
        <translation>Max Value</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmStatData.cpp" line="215" />
        <location filename="../src/gui/views/frmStatData.cpp" line="265" />
        <source>Avg Value</source>
        <translation>Avg Value</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmStatData.cpp" line="215" />
        <location filename="../src/gui/views/frmStatData.cpp" line="266" />
        <source>Lo Limit(s)</source>
        <translation>Lo Limit(s)</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmStatData.cpp" line="216" />
        <location filename="../src/gui/views/frmStatData.cpp" line="267" />
        <source>Hi Limit(s)</source>
        <translation>Hi Limit(s)</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmStatData.cpp" line="217" />
        <source>Index</source>
        <translation>Index</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmStatData.cpp" line="217" />
        <source>Channel</source>
        <translation>Channel</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmStatData.cpp" line="256" />
        <source>Statistic Data</source>
        <translation>Statistic Data</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmStatData.cpp" line="260" />
        <source>%1 %2 %3</source>
        <translation>%1 %2 %3</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmStatData.cpp" line="268" />
        <source>&amp;Statistic</source>
        <translation>&amp;Statistic</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmStatData.cpp" line="269" />
        <source>&amp;Copy</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmStatData.cpp" line="270" />
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmStatData.cpp" line="271" />
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>TSumDataView</name>
    <message>
        <location filename="../src/gui/views/frmSumData.cpp" line="99" />
        <source>Accumulation Report</source>
        <translation>Accumulation Report</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmSumData.cpp" line="103" />
        <source>%1 %2 %3</source>
        <translation>%1 %2 %3</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmSumData.cpp" line="105" />
        <source>Time:</source>
        <translation>Time:</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmSumData.cpp" line="106" />
        <source>Index</source>
        <translation>Index</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmSumData.cpp" line="106" />
        <source>Flow</source>
        <translation>Flow</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmSumData.cpp" line="106" />
        <source>Therm</source>
        <translation>Therm</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmSumData.cpp" line="107" />
        <source>&amp;Copy</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmSumData.cpp" line="108" />
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>TSysEvent</name>
    <message>
        <location filename="../src/gui/shell/frmSysEvent.cpp" line="109" />
        <source>Event View</source>
        <translation>Event View</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmSysEvent.cpp" line="110" />
        <source>&amp;Copy</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmSysEvent.cpp" line="111" />
        <source>Copy|Copies the selection and puts it on the Clipboard</source>
        <translation>Copy|Copies the selection and puts it on the Clipboard</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmSysEvent.cpp" line="114" />
        <source>Select All</source>
        <translation>Select All</translation>
    </message>
</context>
<context>
    <name>TSysEventModel</name>
    <message>
        <location filename="../src/gui/shell/uSysEventModel.cpp" line="61" />
        <source>Tick</source>
        <translation>Tick</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uSysEventModel.cpp" line="63" />
        <source>Thread</source>
        <translation>Thread</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uSysEventModel.cpp" line="65" />
        <source>Message</source>
        <translation>Message</translation>
    </message>
</context>
<context>
    <name>TToolFields</name>
    <message>
        <location filename="../src/gui/tools/uToolFields.cpp" line="33" />
        <source>This file is open read-only, so it cannot be changed. Nothing was written.</source>
        <translation>This file is open read-only, so it cannot be changed. Nothing was written.</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/uToolFields.cpp" line="35" />
        <source>This file was changed by another program after it was opened. Nothing was written; open the file again to change it.</source>
        <translation>This file was changed by another program after it was opened. Nothing was written; open the file again to change it.</translation>
    </message>
</context>
<context>
    <name>TTrendNavigator</name>
    <message>
        <location filename="../src/gui/views/uTrendNavigator.cpp" line="71" />
        <location filename="../src/gui/views/uTrendNavigator.cpp" line="86" />
        <source>Zoom &amp;Back</source>
        <translation>Zoom &amp;Back</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uTrendNavigator.cpp" line="72" />
        <location filename="../src/gui/views/uTrendNavigator.cpp" line="88" />
        <source>Zoom &amp;Forward</source>
        <translation>Zoom &amp;Forward</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uTrendNavigator.cpp" line="73" />
        <location filename="../src/gui/views/uTrendNavigator.cpp" line="90" />
        <source>Show &amp;Whole Recording</source>
        <translation>Show &amp;Whole Recording</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uTrendNavigator.cpp" line="74" />
        <location filename="../src/gui/views/uTrendNavigator.cpp" line="92" />
        <source>&amp;Fit Values</source>
        <translation>&amp;Fit Values</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uTrendNavigator.cpp" line="75" />
        <source>&amp;Auto-fit Value Axis</source>
        <translation>&amp;Auto-fit Value Axis</translation>
    </message>
</context>
<context>
    <name>TTrendView</name>
    <message>
        <location filename="../src/gui/views/frmTrendView.cpp" line="85" />
        <location filename="../src/gui/views/frmTrendView.cpp" line="845" />
        <source>Trend View</source>
        <translation>Trend View</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmTrendView.cpp" line="183" />
        <location filename="../src/gui/views/frmTrendView.cpp" line="282" />
        <source>&amp;Curve Setting</source>
        <translation>&amp;Curve Setting</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmTrendView.cpp" line="819" />
        <source> Channels</source>
        <translation> Channels</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmTrendView.cpp" line="843" />
        <source>Trend print preview</source>
        <translation>Trend print preview</translation>
    </message>
</context>
<context>
    <name>TViewLink</name>
    <message>
        <location filename="../src/gui/views/uViewLink.cpp" line="159" />
        <source>&amp;Link views</source>
        <translation>&amp;Link views</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uViewLink.cpp" line="160" />
        <source>Moving the cursor or the window in one view of a file moves the others</source>
        <translation>Moving the cursor or the window in one view of a file moves the others</translation>
    </message>
</context>
<context>
    <name>TViewSet</name>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="111" />
        <source>Display Setting</source>
        <translation>Display Setting</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="116" />
        <source>X axis display mode</source>
        <translation>X axis display mode</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="125" />
        <source>Y axis display mode</source>
        <translation>Y axis display mode</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="127" />
        <source>percent</source>
        <translation>percent</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="128" />
        <source>value</source>
        <translation>value</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="132" />
        <source>Fix range</source>
        <translation>Fix range</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="133" />
        <source>Auto range</source>
        <translation>Auto range</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="145" />
        <source>Breaks as gaps</source>
        <translation>Breaks as gaps</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="150" />
        <source>Grid display</source>
        <translation>Grid display</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="161" />
        <source>Every</source>
        <translation>Every</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="162" />
        <source>Minor</source>
        <translation>Minor</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="170" />
        <location filename="../src/gui/views/frmViewSet.cpp" line="228" />
        <source>Visible</source>
        <translation>Visible</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="172" />
        <source>Color:</source>
        <translation>Color:</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="175" />
        <source>Background color:</source>
        <translation>Background color:</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="188" />
        <location filename="../src/gui/views/frmViewSet.cpp" line="227" />
        <source>No.</source>
        <translation>No.</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="189" />
        <source>Enable</source>
        <translation>Enable</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="190" />
        <source>Right</source>
        <translation>Right</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="194" />
        <source>Range Min.</source>
        <translation>Range Min.</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="195" />
        <source>Range Max.</source>
        <translation>Range Max.</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="196" />
        <source>Invert</source>
        <translation>Invert</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="197" />
        <source>Auto Scale</source>
        <translation>Auto Scale</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="215" />
        <source>Width</source>
        <translation>Width</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="219" />
        <source>divisions, %1 to %2</source>
        <translation>divisions, %1 to %2</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="220" />
        <source>pixels, %1 to %2</source>
        <translation>pixels, %1 to %2</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="231" />
        <source>Value</source>
        <translation>Value</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="235" />
        <source>Style</source>
        <translation>Style</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="237" />
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="239" />
        <source>Auxiliary Ruler/Line</source>
        <translation>Auxiliary Ruler/Line</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="245" />
        <source>Channels cycle using the 12 colors below.</source>
        <translation>Channels cycle using the 12 colors below.</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="250" />
        <source>Color %1:</source>
        <translation>Color %1:</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="253" />
        <source>Default Color</source>
        <translation>Default Color</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="257" />
        <source>Default</source>
        <translation>Default</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="258" />
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="259" />
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="468" />
        <source>Enter a number between -%1 and %1.</source>
        <translation>Enter a number between -%1 and %1.</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="476" />
        <source>The fixed range needs a minimum below its maximum.</source>
        <translation>The fixed range needs a minimum below its maximum.</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="482" />
        <source>A ruler's range needs two different ends.</source>
        <translation>A ruler's range needs two different ends.</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="487" />
        <source>A ruler has %1 to %2 scale divisions.</source>
        <translation>A ruler has %1 to %2 scale divisions.</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="491" />
        <source>A ruler is %1 to %2 pixels wide.</source>
        <translation>A ruler is %1 to %2 pixels wide.</translation>
    </message>
</context>
<context>
    <name>TZybDevice</name>
    <message>
        <location filename="../src/core/comm/uZybDevice.cpp" line="336" />
        <source>The recorder has %1 channels: one data request can read at most %2 channels of data version %3.</source>
        <translation>The recorder has %1 channels: one data request can read at most %2 channels of data version %3.</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uZybDevice.cpp" line="513" />
        <source>Communication error!</source>
        <translation>Communication error!</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uZybDevice.cpp" line="555" />
        <source>Communication timout!</source>
        <translation>Communication timeout!</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uZybDevice.cpp" line="657" />
        <source>Cannot save row %1 of %2: %3</source>
        <translation>Cannot save row %1 of %2: %3</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uZybDevHistory.cpp" line="112" />
        <source>%1 rows of %2 channels are more than a record file can hold</source>
        <translation>%1 rows of %2 channels are more than a record file can hold</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uZybDevHistory.cpp" line="154" />
        <source>The recorder sent %1 of the %2 rows it announced for %3.</source>
        <translation>The recorder sent %1 of the %2 rows it announced for %3.</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uZybDevHistory.cpp" line="170" />
        <source>The recorder sent more data than it announced for %1: the rest was not written.</source>
        <translation>The recorder sent more data than it announced for %1: the rest was not written.</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uZybProto.cpp" line="314" />
        <source>file id error!</source>
        <translation>file id error!</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uZybProto.cpp" line="316" />
        <source>start time out of range!</source>
        <translation>start time out of range!</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uZybProto.cpp" line="318" />
        <source>end time out of range!</source>
        <translation>end time out of range!</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uZybDevice.cpp" line="458" />
        <source>Reading history file list</source>
        <translation>Reading history file list</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uZybDevice.cpp" line="462" />
        <source>Reading history unit info</source>
        <translation>Reading history unit info</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uZybDevice.cpp" line="442" />
        <location filename="../src/core/comm/uZybDevice.cpp" line="470" />
        <source>Reading channel[%d] infomation</source>
        <translation>Reading channel[%d] information</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uZybDevice.cpp" line="188" />
        <source>Do you want to save the real data?</source>
        <translation>Do you want to save the real data?</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uZybDevice.cpp" line="194" />
        <source>History files (*.NHD)|*.NHD</source>
        <translation>History files (*.NHD)|*.NHD</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uZybDevice.cpp" line="206" />
        <source>Cannot save the real data to %1</source>
        <translation>Cannot save the real data to %1</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uZybDevice.cpp" line="438" />
        <source>Reading unit infomation</source>
        <translation>Reading unit information</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uZybDevice.cpp" line="451" />
        <source>Reading accumulation data</source>
        <translation>Reading accumulation data</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uZybDevice.cpp" line="478" />
        <source>Downloading: </source>
        <translation>Downloading: </translation>
    </message>
    <message>
        <location filename="../src/core/comm/uZybDevHistory.cpp" line="117" />
        <source>history record info: </source>
        <translation>History record info: </translation>
    </message>
</context>
</TS>