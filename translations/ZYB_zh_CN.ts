<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>EOSError</name>
    <message>
        <location filename="../src/core/units/uExcept.cpp" line="12" />
        <source>System Error.  Code: %1.
%2 (%3)</source>
        <translation>系统错误。代码：%1。
%2 (%3)</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <location filename="../src/gui/shell/frmAboutBox.cpp" line="16" />
        <source>About %s %s</source>
        <translation>关于 %s %s</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmAboutBox.cpp" line="25" />
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
</context>
<context>
    <name>TAddDevice</name>
    <message>
        <location filename="../src/gui/devices/frmAddDevice.cpp" line="79" />
        <source>Add Device</source>
        <translation>添加设备</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddDevice.cpp" line="80" />
        <source>Port Name</source>
        <translation>端口名称</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddDevice.cpp" line="81" />
        <source>Device Name</source>
        <translation>设备名称</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddDevice.cpp" line="82" />
        <source>Device Address:</source>
        <translation>设备地址：</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddDevice.cpp" line="83" />
        <source>Interval (sec):</source>
        <translation>间隔（秒）：</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddDevice.cpp" line="84" />
        <source>Break Action</source>
        <translation>中断处理</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/uDevGuiUtils.cpp" line="126" />
        <source>Shutdown Comm</source>
        <translation>关闭通讯</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/uDevGuiUtils.cpp" line="127" />
        <source>Keep Current</source>
        <translation>保持当前值</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/uDevGuiUtils.cpp" line="128" />
        <source>Fill Max Value</source>
        <translation>填充最大值</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/uDevGuiUtils.cpp" line="129" />
        <source>Fill Min Value</source>
        <translation>填充最小值</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/uDevGuiUtils.cpp" line="130" />
        <source>Fill in -.--</source>
        <translation>填充 -.--</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddDevice.cpp" line="86" />
        <source>Back Color</source>
        <translation>背景色</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddDevice.cpp" line="87" />
        <source>Device Disabled</source>
        <translation>禁用设备</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddDevice.cpp" line="88" />
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddDevice.cpp" line="89" />
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddDevice.cpp" line="131" />
        <location filename="../src/gui/devices/frmAddDevice.cpp" line="138" />
        <source>Name is used!</source>
        <translation>名称已被使用！</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddDevice.cpp" line="144" />
        <source>Device Address error!</source>
        <translation>设备地址错误！</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddDevice.cpp" line="148" />
        <source>Device Address has been used!</source>
        <translation>设备地址已被使用！</translation>
    </message>
</context>
<context>
    <name>TAddPort</name>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="98" />
        <source>Edit Port</source>
        <translation>编辑端口</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="98" />
        <source>Add Port</source>
        <translation>添加端口</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="99" />
        <source>Port Name</source>
        <translation>端口名称</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="100" />
        <source>Timeout (ms)</source>
        <translation>超时（毫秒）</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="101" />
        <source>Comm Cycle (s)</source>
        <translation>通讯周期（秒）</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="102" />
        <source>Comm Delay (ms)</source>
        <translation>通讯延时（毫秒）</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="103" />
        <source>Use TCP/IP</source>
        <translation>使用 TCP/IP</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="104" />
        <source>Serial Port</source>
        <translation>串口</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="105" />
        <source>COM Port:</source>
        <translation>串口号：</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="106" />
        <source>Baudrate:</source>
        <translation>波特率：</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="107" />
        <source>Parity:</source>
        <translation>校验：</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/uDevGuiUtils.cpp" line="149" />
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/uDevGuiUtils.cpp" line="150" />
        <source>Odd</source>
        <translation>奇校验</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/uDevGuiUtils.cpp" line="151" />
        <source>Even</source>
        <translation>偶校验</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="109" />
        <source>Stop Bit:</source>
        <translation>停止位：</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="110" />
        <source>TCP Port</source>
        <translation>TCP 端口</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="111" />
        <source>Device Host</source>
        <translation>设备主机</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="112" />
        <source>Device Port</source>
        <translation>设备端口</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="113" />
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="114" />
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="211" />
        <location filename="../src/gui/devices/frmAddPort.cpp" line="226" />
        <source>Name is Used!</source>
        <translation>名称已被使用！</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="232" />
        <source>Timeout input error!</source>
        <translation>超时输入错误！</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="236" />
        <source>Timeout out of range(100~25500)!</source>
        <translation>超时超出范围（100~25500）！</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="241" />
        <source>Period input error!</source>
        <translation>周期输入错误！</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="245" />
        <source>Period out of range(0.1~25.5)!</source>
        <translation>周期超出范围（0.1~25.5）！</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="250" />
        <source>Delay input error!</source>
        <translation>延时输入错误！</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="254" />
        <source>Delay out of range(0~65535)!</source>
        <translation>延时超出范围（0~65535）！</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="264" />
        <source>IP Port is Used!</source>
        <translation>IP 端口已被使用！</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="270" />
        <source>Serial device %1 does not exist!</source>
        <translation>串口设备 %1 不存在！</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmAddPort.cpp" line="279" />
        <source>COM name is Used!</source>
        <translation>串口名称已被使用！</translation>
    </message>
</context>
<context>
    <name>TChanSet</name>
    <message>
        <location filename="../src/gui/views/frmChanSet.cpp" line="102" />
        <source>Channel Hide</source>
        <translation>通道隐藏</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmChanSet.cpp" line="103" />
        <source>Select</source>
        <translation>选择</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmChanSet.cpp" line="103" />
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmChanSet.cpp" line="104" />
        <source>&amp;Show All</source>
        <translation>全部显示(&amp;S)</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmChanSet.cpp" line="105" />
        <source>&amp;Hide All</source>
        <translation>全部隐藏(&amp;H)</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmChanSet.cpp" line="106" />
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmChanSet.cpp" line="107" />
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
</context>
<context>
    <name>TChartImageSet</name>
    <message>
        <location filename="../src/gui/views/uChartExport.cpp" line="92" />
        <source>The size must lie between %1 and %2.</source>
        <translation>尺寸必须在 %1 到 %2 之间。</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uChartExport.cpp" line="105" />
        <source>Save Chart as Image</source>
        <translation>图表另存为图像</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uChartExport.cpp" line="107" />
        <source>PNG picture</source>
        <translation>PNG 图片</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uChartExport.cpp" line="107" />
        <source>SVG drawing</source>
        <translation>SVG 图形</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uChartExport.cpp" line="107" />
        <source>PDF document</source>
        <translation>PDF 文档</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uChartExport.cpp" line="112" />
        <source> px</source>
        <translation> 像素</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uChartExport.cpp" line="117" />
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uChartExport.cpp" line="123" />
        <source>Format</source>
        <translation>格式</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uChartExport.cpp" line="124" />
        <source>Width</source>
        <translation>宽度</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uChartExport.cpp" line="125" />
        <source>Height</source>
        <translation>高度</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uChartExport.cpp" line="126" />
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uChartExport.cpp" line="181" />
        <source>The picture could not be saved.</source>
        <translation>无法保存图像。</translation>
    </message>
</context>
<context>
    <name>TChildView</name>
    <message>
        <location filename="../src/gui/shell/uRecView.cpp" line="133" />
        <source>Trend View</source>
        <translation>趋势视图</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uRecView.cpp" line="135" />
        <source>Grid View</source>
        <translation>数据列表</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uRecView.cpp" line="137" />
        <source>Polar View</source>
        <translation>圆图</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uRecView.cpp" line="139" />
        <source>Bar View</source>
        <translation>棒图</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uRecView.cpp" line="161" />
        <source>%1 %2 Trend View</source>
        <translation>%1 %2 趋势视图</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uRecView.cpp" line="164" />
        <source>%1 %2 Grid View</source>
        <translation>%1 %2 数据列表</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uRecView.cpp" line="167" />
        <source>%1 %2 Polar View</source>
        <translation>%1 %2 圆图</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uRecView.cpp" line="170" />
        <source>%1 %2 Bar View</source>
        <translation>%1 %2 棒图</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uRecView.cpp" line="185" />
        <source> (read-only)</source>
        <translation>（只读）</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uRecView.cpp" line="303" />
        <source>PDF files (*.pdf)|*.pdf</source>
        <translation>PDF 文件 (*.pdf)|*.pdf</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uRecView.cpp" line="308" />
        <source>Save as PDF</source>
        <translation>另存为 PDF</translation>
    </message>
</context>
<context>
    <name>TComSet</name>
    <message>
        <location filename="../src/gui/devices/frmComSet.cpp" line="97" />
        <source>Comm Setting</source>
        <translation>通讯设置</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmComSet.cpp" line="98" />
        <source>COM Port:</source>
        <translation>串口号：</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmComSet.cpp" line="99" />
        <source>Baudrate:</source>
        <translation>波特率：</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmComSet.cpp" line="100" />
        <source>Parity:</source>
        <translation>校验：</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmComSet.cpp" line="102" />
        <source>Stop Bit:</source>
        <translation>停止位：</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmComSet.cpp" line="103" />
        <source>Device Address:</source>
        <translation>设备地址：</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmComSet.cpp" line="104" />
        <source>Interval (sec):</source>
        <translation>间隔（秒）：</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmComSet.cpp" line="105" />
        <source>Break Action</source>
        <translation>中断处理</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmComSet.cpp" line="107" />
        <source>Use TCP/IP</source>
        <translation>使用 TCP/IP</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmComSet.cpp" line="108" />
        <source>Device Host</source>
        <translation>设备主机</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmComSet.cpp" line="109" />
        <source>Device Port</source>
        <translation>设备端口</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmComSet.cpp" line="110" />
        <source>Comm Cycle (s)</source>
        <translation>通讯周期（秒）</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmComSet.cpp" line="111" />
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmComSet.cpp" line="112" />
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmComSet.cpp" line="113" />
        <source>Recorder</source>
        <translation>记录仪</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmComSet.cpp" line="114" />
        <source>MQTT</source>
        <translation>MQTT 发布</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmComSet.cpp" line="186" />
        <source>Period input error!</source>
        <translation>周期输入错误！</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmComSet.cpp" line="190" />
        <source>Period out of range(0.1~25.5)!</source>
        <translation>周期超出范围（0.1~25.5）！</translation>
    </message>
</context>
<context>
    <name>TDevTreeForm</name>
    <message>
        <location filename="../src/gui/devices/frmDevTree.cpp" line="163" />
        <source>Device Tree</source>
        <translation>设备树</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmDevTree.cpp" line="164" />
        <source>Add &amp;Port</source>
        <translation>添加端口(&amp;P)</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmDevTree.cpp" line="165" />
        <source>Edit Port</source>
        <translation>编辑端口</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmDevTree.cpp" line="166" />
        <source>Delete Port</source>
        <translation>删除端口</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmDevTree.cpp" line="167" />
        <source>Add &amp;Device</source>
        <translation>添加设备(&amp;D)</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmDevTree.cpp" line="168" />
        <source>Edit Device</source>
        <translation>编辑设备</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmDevTree.cpp" line="169" />
        <source>Delete Device</source>
        <translation>删除设备</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmDevTree.cpp" line="170" />
        <source>&amp;Unfold All</source>
        <translation>全部展开(&amp;U)</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmDevTree.cpp" line="171" />
        <source>&amp;Fold All</source>
        <translation>全部折叠(&amp;F)</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmDevTree.cpp" line="173" />
        <source>&amp;MQTT Setting...</source>
        <translation>MQTT 设置(&amp;M)...</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmDevTree.cpp" line="336" />
        <source>Are you sure you want to delete port and all associated devices?</source>
        <translation>确定要删除端口及其所有设备吗？</translation>
    </message>
</context>
<context>
    <name>TDigitView</name>
    <message>
        <location filename="../src/gui/views/frmDigitView.cpp" line="66" />
        <source>Digit View</source>
        <translation>数显视图</translation>
    </message>
</context>
<context>
    <name>TExportSet</name>
    <message>
        <location filename="../src/gui/tools/frmExportSet.cpp" line="111" />
        <source>Please enter an integer greater than zero</source>
        <translation>请输入大于零的整数</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmExportSet.cpp" line="122" />
        <source>The file holds no data.</source>
        <translation>文件中没有数据。</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmExportSet.cpp" line="149" />
        <source>Excel file(*.xls)|*.xls</source>
        <translation>Excel 文件(*.xls)|*.xls</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmExportSet.cpp" line="149" />
        <source>Excel workbook(*.xlsx)|*.xlsx</source>
        <translation>Excel 工作簿(*.xlsx)|*.xlsx</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmExportSet.cpp" line="150" />
        <source>CSV file(*.csv)|*.csv</source>
        <translation>CSV 文件(*.csv)|*.csv</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmExportSet.cpp" line="159" />
        <location filename="../src/gui/tools/frmExportSet.cpp" line="194" />
        <source>Export failed!</source>
        <translation>导出失败！</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmExportSet.cpp" line="170" />
        <source>Index</source>
        <translation>序号</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmExportSet.cpp" line="171" />
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmExportSet.cpp" line="202" />
        <source>Data exported</source>
        <translation>数据已导出</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmExportSet.cpp" line="226" />
        <source>Excel Export</source>
        <translation>导出Excel</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmExportSet.cpp" line="228" />
        <source>The intervening time:</source>
        <translation>间隔：</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmExportSet.cpp" line="229" />
        <source>interval</source>
        <translation>行</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmExportSet.cpp" line="230" />
        <source>Format:</source>
        <translation>格式：</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmExportSet.cpp" line="231" />
        <source>XML spreadsheet (*.xls)</source>
        <translation>XML 电子表格 (*.xls)</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmExportSet.cpp" line="232" />
        <source>Excel workbook (*.xlsx)</source>
        <translation>Excel 工作簿 (*.xlsx)</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmExportSet.cpp" line="233" />
        <source>CSV text, UTF-8 (*.csv)</source>
        <translation>CSV 文本，UTF-8 (*.csv)</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmExportSet.cpp" line="234" />
        <source>Only the visible channels</source>
        <translation>仅导出可见通道</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmExportSet.cpp" line="235" />
        <source>&amp;Export</source>
        <translation>导出(&amp;E)</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmExportSet.cpp" line="236" />
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
</context>
<context>
    <name>TFileInfo</name>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="203" />
        <source>Empty data file!</source>
        <translation>空数据文件！</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="221" />
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="300" />
        <source>Channel %1 info</source>
        <translation>通道%1信息</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="293" />
        <source>Set file info</source>
        <translation>设置文件信息</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="299" />
        <source>File info</source>
        <translation>文件信息</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="301" />
        <source>File name:</source>
        <translation>文件名：</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="302" />
        <source>Product name:</source>
        <translation>产品名称：</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="303" />
        <source>Unit name:</source>
        <translation>仪表名称：</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="304" />
        <source>Unit type:</source>
        <translation>仪表类型：</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="305" />
        <source>Chan Count:</source>
        <translation>通道数：</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="306" />
        <source>Record time:</source>
        <translation>记录时间：</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="307" />
        <source>Record interval:</source>
        <translation>记录间隔：</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="308" />
        <source>Tag name:</source>
        <translation>位号：</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="309" />
        <source>Unit:</source>
        <translation>单位：</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="310" />
        <source>Signal:</source>
        <translation>信号类型：</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="311" />
        <source>Vert Axis:</source>
        <translation>纵轴：</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="312" />
        <source>Color:</source>
        <translation>颜色：</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="313" />
        <source>Line width:</source>
        <translation>线宽：</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="314" />
        <source>Visible</source>
        <translation>显示</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="317" />
        <source>Main</source>
        <translation>主轴</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="317" />
        <source>Ruler1</source>
        <translation>标尺1</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="317" />
        <source>Ruler2</source>
        <translation>标尺2</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="317" />
        <source>Ruler3</source>
        <translation>标尺3</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="317" />
        <source>Ruler4</source>
        <translation>标尺4</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="319" />
        <source>Scale L:</source>
        <translation>量程下限：</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="319" />
        <source>Scale H:</source>
        <translation>量程上限：</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="319" />
        <source>Alarm L:</source>
        <translation>下限报警：</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="320" />
        <source>Alarm H:</source>
        <translation>上限报警：</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="320" />
        <source>Alarm LL:</source>
        <translation>下下限报警：</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="320" />
        <source>Alarm HH:</source>
        <translation>上上限报警：</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="321" />
        <source>Alarm DBand L:</source>
        <translation>下限报警回差：</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="321" />
        <source>Alarm DBand H:</source>
        <translation>上限报警回差：</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="321" />
        <source>Alarm DBand LL:</source>
        <translation>下下限报警回差：</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="322" />
        <source>Alarm DBand HH:</source>
        <translation>上上限报警回差：</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="325" />
        <source>&amp;Prev Chan</source>
        <translation>上一通道(&amp;P)</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="326" />
        <source>&amp;Next Chan</source>
        <translation>下一通道(&amp;N)</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="327" />
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFileInfo.cpp" line="328" />
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
</context>
<context>
    <name>TFilterSet</name>
    <message>
        <location filename="../src/gui/tools/frmFilterSet.cpp" line="57" />
        <source>Please enter an integer greater than zero</source>
        <translation>请输入大于零的整数</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFilterSet.cpp" line="72" />
        <source>Filter</source>
        <translation>数据过滤</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFilterSet.cpp" line="73" />
        <source>The intervening time:</source>
        <translation>间隔：</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFilterSet.cpp" line="74" />
        <source>interval</source>
        <translation>行</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFilterSet.cpp" line="75" />
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFilterSet.cpp" line="76" />
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
</context>
<context>
    <name>TFindSet</name>
    <message>
        <location filename="../src/gui/tools/frmFindSet.cpp" line="120" />
        <location filename="../src/gui/tools/frmFindSet.cpp" line="214" />
        <source>All channels</source>
        <translation>所有通道</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFindSet.cpp" line="144" />
        <source>Please enter an float</source>
        <translation>请输入一个数值</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFindSet.cpp" line="152" />
        <source>Please enter an float greater than zero</source>
        <translation>请输入不小于零的数值</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFindSet.cpp" line="177" />
        <source>Not found data!</source>
        <translation>未找到数据！</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFindSet.cpp" line="200" />
        <source>Find</source>
        <translation>查找</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFindSet.cpp" line="201" />
        <source>Find value:</source>
        <translation>查找值：</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFindSet.cpp" line="202" />
        <source>Tolerance:</source>
        <translation>容差：</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFindSet.cpp" line="203" />
        <source>Channel:</source>
        <translation>通道：</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFindSet.cpp" line="204" />
        <source>Start position</source>
        <translation>起始位置</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFindSet.cpp" line="205" />
        <source>Start Time</source>
        <translation>开始时间</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFindSet.cpp" line="206" />
        <source>End Time</source>
        <translation>结束时间</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFindSet.cpp" line="207" />
        <source>Current Position</source>
        <translation>当前位置</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFindSet.cpp" line="208" />
        <source>Direction</source>
        <translation>方向</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFindSet.cpp" line="209" />
        <source>Down</source>
        <translation>向下</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFindSet.cpp" line="210" />
        <source>Up</source>
        <translation>向上</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFindSet.cpp" line="211" />
        <source>&amp;Find</source>
        <translation>查找(&amp;F)</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmFindSet.cpp" line="212" />
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
</context>
<context>
    <name>TGotoSet</name>
    <message>
        <location filename="../src/gui/tools/frmGotoSet.cpp" line="83" />
        <source>Out of start time!</source>
        <translation>超出开始时间！</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmGotoSet.cpp" line="85" />
        <source>Out of end time!</source>
        <translation>超出结束时间！</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmGotoSet.cpp" line="107" />
        <source>Goto...</source>
        <translation>定位...</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmGotoSet.cpp" line="108" />
        <source>Time:</source>
        <translation>时间：</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmGotoSet.cpp" line="109" />
        <source>&amp;Goto</source>
        <translation>定位(&amp;G)</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmGotoSet.cpp" line="110" />
        <source>&amp;Close</source>
        <translation>关闭(&amp;C)</translation>
    </message>
</context>
<context>
    <name>TGridView</name>
    <message>
        <location filename="../src/core/tools/uGridLines.cpp" line="81" />
        <source>Index</source>
        <translation>序号</translation>
    </message>
    <message>
        <location filename="../src/core/tools/uGridLines.cpp" line="82" />
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmGridView.cpp" line="116" />
        <source>Filter Data(&amp;T)</source>
        <translation>数据过滤(&amp;T)</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmGridView.cpp" line="118" />
        <source>&amp;Copy</source>
        <translation>复制(&amp;C)</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmGridView.cpp" line="120" />
        <source>Select &amp;All</source>
        <translation>全选(&amp;A)</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmGridView.cpp" line="256" />
        <source> Data Report</source>
        <translation> 数据报表</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmGridView.cpp" line="258" />
        <source>Print Time:</source>
        <translation>打印时间：</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmGridView.cpp" line="265" />
        <source>RptTemplate.fr3</source>
        <translation>RptTemplate.xml</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmGridView.cpp" line="276" />
        <source>Print Preview</source>
        <translation>打印预览</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmGridView.cpp" line="281" />
        <source>%1 %2 %3</source>
        <translation>%1 %2 %3</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmGridView.cpp" line="293" />
        <source>Pages is too more!</source>
        <translation>页数太多！</translation>
    </message>
</context>
<context>
    <name>THelpWindow</name>
    <message>
        <location filename="../src/gui/shell/uHelpWindow.cpp" line="121" />
        <source>ZYB Help</source>
        <translation>ZYB 帮助</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uHelpWindow.cpp" line="122" />
        <source>Back</source>
        <translation>后退</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uHelpWindow.cpp" line="123" />
        <source>Forward</source>
        <translation>前进</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uHelpWindow.cpp" line="124" />
        <source>Contents</source>
        <translation>目录</translation>
    </message>
</context>
<context>
    <name>THisData</name>
    <message>
        <location filename="../src/gui/comm/frmHisData.cpp" line="538" />
        <source>History Data</source>
        <translation>历史数据</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/frmHisData.cpp" line="539" />
        <source>Index</source>
        <translation>序号</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/frmHisData.cpp" line="539" />
        <source>Start Time</source>
        <translation>开始时间</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/frmHisData.cpp" line="539" />
        <source>End Time</source>
        <translation>结束时间</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/frmHisData.cpp" line="539" />
        <location filename="../src/gui/comm/frmHisData.cpp" line="542" />
        <source>Start Read</source>
        <translation>开始读取</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/frmHisData.cpp" line="540" />
        <location filename="../src/gui/comm/frmHisData.cpp" line="543" />
        <source>End Read</source>
        <translation>结束读取</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/frmHisData.cpp" line="438" />
        <location filename="../src/gui/comm/frmHisData.cpp" line="540" />
        <location filename="../src/gui/comm/frmHisData.cpp" line="544" />
        <source>Save To</source>
        <translation>保存到</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/frmHisData.cpp" line="541" />
        <source>Read Range</source>
        <translation>读取范围</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/frmHisData.cpp" line="545" />
        <source>&amp;Update</source>
        <translation>更新(&amp;U)</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/frmHisData.cpp" line="546" />
        <source>Select All</source>
        <translation>全选</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/frmHisData.cpp" line="547" />
        <source>&amp;Rename</source>
        <translation>重命名(&amp;R)</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/frmHisData.cpp" line="548" />
        <source>&amp;Download</source>
        <translation>下载(&amp;D)</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/frmHisData.cpp" line="549" />
        <source>&amp;Close</source>
        <translation>关闭(&amp;C)</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/frmHisData.cpp" line="412" />
        <source>Please input new name</source>
        <translation>请输入新名称</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/frmHisData.cpp" line="418" />
        <source>Apply to all as prefix?</source>
        <translation>作为前缀应用到全部文件？</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/frmHisData.cpp" line="465" />
        <source>Download is finished</source>
        <translation>下载完成</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/frmHisData.cpp" line="481" />
        <source>File is exist, overwrite it?</source>
        <translation>文件已存在，是否覆盖？</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/frmHisData.cpp" line="525" />
        <source>Do you want to stop downloading?</source>
        <translation>是否停止下载？</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/frmHisData.cpp" line="493" />
        <source>Cannot write %1:
%2</source>
        <translation>无法写入 %1：
%2</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/uHisList.cpp" line="77" />
        <source>No folder is given to save the history files in.</source>
        <translation>未指定保存历史文件的文件夹。</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/uHisList.cpp" line="80" />
        <source>%1 is not a folder.</source>
        <translation>%1 不是文件夹。</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/uHisList.cpp" line="83" />
        <source>The folder %1 cannot be created.</source>
        <translation>无法创建文件夹 %1。</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/uHisList.cpp" line="89" />
        <source>The folder %1 cannot be written.</source>
        <translation>无法写入文件夹 %1。</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/frmHisData.cpp" line="330" />
        <source>History files found: %1</source>
        <translation>找到历史文件：%1 个</translation>
    </message>
</context>
<context>
    <name>TMeasureCursors</name>
    <message>
        <location filename="../src/gui/views/uMeasureCursors.cpp" line="161" />
        <source>Set Cursor &amp;A Here</source>
        <translation>在此设置光标 A(&amp;A)</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uMeasureCursors.cpp" line="162" />
        <source>Set Cursor &amp;B Here</source>
        <translation>在此设置光标 B(&amp;B)</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uMeasureCursors.cpp" line="163" />
        <source>C&amp;lear Cursors A/B</source>
        <translation>清除光标 A/B(&amp;L)</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uMeasureCursors.cpp" line="164" />
        <source>S&amp;tatistics A..B...</source>
        <translation>统计 A..B(&amp;T)...</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uMeasureCursors.cpp" line="165" />
        <source>E&amp;xport Visible Data...</source>
        <translation>导出可见数据(&amp;X)...</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uMeasureCursors.cpp" line="166" />
        <source>Save Chart as &amp;Image...</source>
        <translation>图表另存为图像(&amp;I)...</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uMeasureCursors.cpp" line="167" />
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uMeasureCursors.cpp" line="168" />
        <source>Statistics...</source>
        <translation>统计...</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uMeasureCursors.cpp" line="169" />
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uMeasureCursors.cpp" line="171" />
        <source>No.</source>
        <translation>序号</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uMeasureCursors.cpp" line="171" />
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uMeasureCursors.cpp" line="171" />
        <source>At A</source>
        <translation>A 处值</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uMeasureCursors.cpp" line="171" />
        <source>At B</source>
        <translation>B 处值</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uMeasureCursors.cpp" line="172" />
        <source>Δt</source>
        <translation>时间差</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uMeasureCursors.cpp" line="172" />
        <source>Δ value</source>
        <translation>Δ 值</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uMeasureCursors.cpp" line="172" />
        <source>Min.</source>
        <translation>最小值</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uMeasureCursors.cpp" line="172" />
        <source>Max.</source>
        <translation>最大值</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uMeasureCursors.cpp" line="173" />
        <source>Average</source>
        <translation>平均值</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uMeasureCursors.cpp" line="173" />
        <source>Rate (/s)</source>
        <translation>变化率(/秒)</translation>
    </message>
</context>
<context>
    <name>TMergeFile</name>
    <message>
        <location filename="../src/gui/tools/frmMergeFile.cpp" line="225" />
        <source>Merge History File</source>
        <translation>合并历史文件</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmMergeFile.cpp" line="226" />
        <source>Source Directory</source>
        <translation>源目录</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmMergeFile.cpp" line="227" />
        <source>Refer Time</source>
        <translation>参考时间</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmMergeFile.cpp" line="228" />
        <source>Merge all history files</source>
        <translation>合并所有历史文件</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmMergeFile.cpp" line="229" />
        <source>Merge history files before Refer Time</source>
        <translation>合并参考时间之前的历史文件</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmMergeFile.cpp" line="230" />
        <source>Merge history files after Refer Time</source>
        <translation>合并参考时间之后的历史文件</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmMergeFile.cpp" line="231" />
        <source>Destation File Name</source>
        <translation>目标文件名</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmMergeFile.cpp" line="232" />
        <source>&amp;Merge</source>
        <translation>合并(&amp;M)</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmMergeFile.cpp" line="233" />
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmMergeFile.cpp" line="188" />
        <source>Destation file is found, please rename it again!</source>
        <translation>目标文件已存在，请重新命名！</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmMergeFile.cpp" line="184" />
        <source>The source directory %1 does not exist!</source>
        <translation>源目录 %1 不存在！</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmMergeFile.cpp" line="186" />
        <source>Please input the destation file name!</source>
        <translation>请输入目标文件名！</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmMergeFile.cpp" line="190" />
        <source>The folder of the destation file does not exist!</source>
        <translation>目标文件所在的文件夹不存在！</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmMergeFile.cpp" line="215" />
        <source>The merge failed:
%1</source>
        <translation>合并失败：
%1</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmMergeFile.cpp" line="220" />
        <source>Merged into %1</source>
        <translation>已合并到 %1</translation>
    </message>
</context>
<context>
    <name>TMomentFields</name>
    <message>
        <location filename="../src/gui/tools/uMomentFields.cpp" line="98" />
        <source>Be sure start time less than end time!</source>
        <translation>请确保开始时间小于结束时间！</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/uMomentFields.cpp" line="100" />
        <source>Out of start time!</source>
        <translation>超出开始时间！</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/uMomentFields.cpp" line="102" />
        <source>Out of end time!</source>
        <translation>超出结束时间！</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/uMomentFields.cpp" line="114" />
        <source>Time Range:</source>
        <translation>时间范围：</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/uMomentFields.cpp" line="115" />
        <source>Start Time:</source>
        <translation>开始时间：</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/uMomentFields.cpp" line="116" />
        <source>End Time:</source>
        <translation>结束时间：</translation>
    </message>
</context>
<context>
    <name>TMqttPublisher</name>
    <message>
        <location filename="../src/core/mqtt/uMqttPublisher.cpp" line="140" />
        <location filename="../src/core/mqtt/uMqttPublisher.cpp" line="319" />
        <location filename="../src/core/mqtt/uMqttPublisher.cpp" line="385" />
        <source>The connection to the MQTT broker %1:%2 was lost: %3</source>
        <translation>与 MQTT 代理 %1:%2 的连接已断开：%3</translation>
    </message>
    <message>
        <location filename="../src/core/mqtt/uMqttPublisher.cpp" line="149" />
        <source>The MQTT broker %1:%2 did not answer the connection request</source>
        <translation>MQTT 代理 %1:%2 未应答连接请求</translation>
    </message>
    <message>
        <location filename="../src/core/mqtt/uMqttPublisher.cpp" line="207" />
        <source>The MQTT client cannot be created: %1</source>
        <translation>无法创建 MQTT 客户端：%1</translation>
    </message>
    <message>
        <location filename="../src/core/mqtt/uMqttPublisher.cpp" line="232" />
        <source>TLS cannot be set up with the certificate authority file %1: %2</source>
        <translation>无法用证书颁发机构文件 %1 设置 TLS：%2</translation>
    </message>
    <message>
        <location filename="../src/core/mqtt/uMqttPublisher.cpp" line="246" />
        <source>The TLS handshake with the MQTT broker %1 failed: %2</source>
        <translation>与 MQTT 代理 %1 的 TLS 握手失败：%2</translation>
    </message>
    <message>
        <location filename="../src/core/mqtt/uMqttPublisher.cpp" line="248" />
        <source>The MQTT broker %1 cannot be reached: %2</source>
        <translation>无法访问 MQTT 代理 %1：%2</translation>
    </message>
    <message>
        <location filename="../src/core/mqtt/uMqttPublisher.cpp" line="330" />
        <source>An MQTT message to %1 cannot be sent and is dropped: %2</source>
        <translation>发往 %1 的 MQTT 消息无法发送，已丢弃：%2</translation>
    </message>
    <message>
        <location filename="../src/core/mqtt/uMqttPublisher.cpp" line="343" />
        <source>The MQTT queue is full: the oldest rows are dropped (%1 rows dropped so far)</source>
        <translation>MQTT 队列已满：丢弃最早的数据行（至今已丢弃 %1 行）</translation>
    </message>
    <message>
        <location filename="../src/core/mqtt/uMqttPublisher.cpp" line="359" />
        <source>The MQTT broker %1 refused the connection: %2</source>
        <translation>MQTT 代理 %1 拒绝连接：%2</translation>
    </message>
    <message>
        <location filename="../src/core/mqtt/uMqttPublisher.cpp" line="372" />
        <source>Connected to the MQTT broker %1</source>
        <translation>已连接到 MQTT 代理 %1</translation>
    </message>
</context>
<context>
    <name>TMqttSet</name>
    <message>
        <location filename="../src/gui/devices/frmMqttSet.cpp" line="86" />
        <location filename="../src/gui/devices/frmMqttSet.cpp" line="102" />
        <source>Password File</source>
        <translation>密码文件</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmMqttSet.cpp" line="88" />
        <source>Certificate Authority File</source>
        <translation>证书颁发机构文件</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmMqttSet.cpp" line="95" />
        <source>Publish live rows to an MQTT broker</source>
        <translation>将实时数据发布到 MQTT 代理</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmMqttSet.cpp" line="96" />
        <source>Broker Host</source>
        <translation>代理主机</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmMqttSet.cpp" line="97" />
        <source>Broker Port</source>
        <translation>代理端口</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmMqttSet.cpp" line="98" />
        <source>Client ID</source>
        <translation>客户端 ID</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmMqttSet.cpp" line="99" />
        <source>zyb- and the computer's name</source>
        <translation>zyb- 加计算机名</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmMqttSet.cpp" line="100" />
        <source>Topic Prefix</source>
        <translation>主题前缀</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmMqttSet.cpp" line="101" />
        <source>User Name</source>
        <translation>用户名</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmMqttSet.cpp" line="103" />
        <source>a file only you can read</source>
        <translation>仅本人可读的文件</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmMqttSet.cpp" line="104" />
        <source>Use TLS</source>
        <translation>使用 TLS</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmMqttSet.cpp" line="105" />
        <source>CA File</source>
        <translation>CA 文件</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmMqttSet.cpp" line="106" />
        <source>Rows kept per recorder while the broker is away</source>
        <translation>代理不可用时每台记录仪缓存的行数</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmMqttSet.cpp" line="107" />
        <source>Topics: prefix/port/recorder/data, /meta and /status. Changes take effect when OK is pressed.</source>
        <translation>主题：前缀/端口/记录仪/data、/meta 和 /status。按“确定”后更改生效。</translation>
    </message>
</context>
<context>
    <name>TMqttSetDlg</name>
    <message>
        <location filename="../src/gui/devices/frmMqttSet.cpp" line="233" />
        <source>MQTT Setting</source>
        <translation>MQTT 设置</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmMqttSet.cpp" line="234" />
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <location filename="../src/gui/devices/frmMqttSet.cpp" line="235" />
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
</context>
<context>
    <name>TMqttSettings</name>
    <message>
        <location filename="../src/core/mqtt/uMqttSettings.cpp" line="55" />
        <source>The broker host is missing.</source>
        <translation>未填写代理主机。</translation>
    </message>
    <message>
        <location filename="../src/core/mqtt/uMqttSettings.cpp" line="58" />
        <source>The broker port must lie between 1 and 65535.</source>
        <translation>代理端口必须在 1 到 65535 之间。</translation>
    </message>
    <message>
        <location filename="../src/core/mqtt/uMqttSettings.cpp" line="63" />
        <source>The client id may have at most 23 bytes.</source>
        <translation>客户端 ID 最多 23 个字节。</translation>
    </message>
    <message>
        <location filename="../src/core/mqtt/uMqttSettings.cpp" line="65" />
        <source>The queue size must lie between 1 and %1 rows.</source>
        <translation>队列大小必须在 1 到 %1 行之间。</translation>
    </message>
    <message>
        <location filename="../src/core/mqtt/uMqttSettings.cpp" line="70" />
        <source>TLS needs the file of the certificate authority.</source>
        <translation>TLS 需要证书颁发机构文件。</translation>
    </message>
    <message>
        <location filename="../src/core/mqtt/uMqttSettings.cpp" line="86" />
        <source>The topic prefix is missing.</source>
        <translation>未填写主题前缀。</translation>
    </message>
    <message>
        <location filename="../src/core/mqtt/uMqttSettings.cpp" line="88" />
        <source>The topic prefix may not contain the wildcards + and #.</source>
        <translation>主题前缀不能包含通配符 + 和 #。</translation>
    </message>
    <message>
        <location filename="../src/core/mqtt/uMqttSettings.cpp" line="91" />
        <source>The topic prefix may not contain the character NUL.</source>
        <translation>主题前缀不能包含 NUL 字符。</translation>
    </message>
    <message>
        <location filename="../src/core/mqtt/uMqttSettings.cpp" line="96" />
        <source>The levels of the topic prefix may not be empty.</source>
        <translation>主题前缀的各级不能为空。</translation>
    </message>
    <message>
        <location filename="../src/core/mqtt/uMqttSettings.cpp" line="98" />
        <source>The topic prefix is too long.</source>
        <translation>主题前缀太长。</translation>
    </message>
    <message>
        <location filename="../src/core/mqtt/uMqttSettings.cpp" line="104" />
        <source>belongs to another user</source>
        <translation>属于其他用户</translation>
    </message>
    <message>
        <location filename="../src/core/mqtt/uMqttSettings.cpp" line="106" />
        <source>may be read or written by others (allow the owner only: chmod 600)</source>
        <translation>可被他人读写（请只允许所有者访问：chmod 600）</translation>
    </message>
    <message>
        <location filename="../src/core/mqtt/uMqttSettings.cpp" line="116" />
        <source>The password file %1 does not exist.</source>
        <translation>密码文件 %1 不存在。</translation>
    </message>
    <message>
        <location filename="../src/core/mqtt/uMqttSettings.cpp" line="120" />
        <source>The password file %1 is not a file.</source>
        <translation>密码文件 %1 不是文件。</translation>
    </message>
    <message>
        <location filename="../src/core/mqtt/uMqttSettings.cpp" line="126" />
        <source>The password file %1 is refused: it %2.</source>
        <translation>拒绝使用密码文件 %1：它%2。</translation>
    </message>
    <message>
        <location filename="../src/core/mqtt/uMqttSettings.cpp" line="131" />
        <source>The password file %1 cannot be read.</source>
        <translation>无法读取密码文件 %1。</translation>
    </message>
</context>
<context>
    <name>TPolarView</name>
    <message>
        <location filename="../src/gui/views/frmPolarView.cpp" line="218" />
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmPolarView.cpp" line="219" />
        <source>&amp;Hide Channel</source>
        <translation>隐藏通道(&amp;H)</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmPolarView.cpp" line="220" />
        <source>&amp;Time Axis</source>
        <translation>时间轴(&amp;T)</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmPolarView.cpp" line="221" />
        <source>1 Hour</source>
        <translation>1小时</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmPolarView.cpp" line="221" />
        <source>4 Hours</source>
        <translation>4小时</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmPolarView.cpp" line="221" />
        <source>8 Hours</source>
        <translation>8小时</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmPolarView.cpp" line="221" />
        <source>12 Hours</source>
        <translation>12小时</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmPolarView.cpp" line="222" />
        <source>24 Hours</source>
        <translation>24小时</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmPolarView.cpp" line="505" />
        <source>Polar print preview</source>
        <translation>极坐标打印预览</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmPolarView.cpp" line="507" />
        <source>Polar View</source>
        <translation>圆图</translation>
    </message>
</context>
<context>
    <name>TRangeSet</name>
    <message>
        <location filename="../src/gui/tools/frmRangeSet.cpp" line="146" />
        <source>Be sure start time less than end time!</source>
        <translation>请确保开始时间小于结束时间！</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmRangeSet.cpp" line="148" />
        <source>Out of start time!</source>
        <translation>超出开始时间！</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmRangeSet.cpp" line="150" />
        <source>Out of end time!</source>
        <translation>超出结束时间！</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmRangeSet.cpp" line="172" />
        <source>Please enter an integer greater than zero</source>
        <translation>请输入大于零的整数</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmRangeSet.cpp" line="191" />
        <source>Range Setting</source>
        <translation>范围设置</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmRangeSet.cpp" line="192" />
        <source>Time Range:</source>
        <translation>时间范围：</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmRangeSet.cpp" line="193" />
        <source>Start Time:</source>
        <translation>开始时间：</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmRangeSet.cpp" line="194" />
        <source>End Time:</source>
        <translation>结束时间：</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmRangeSet.cpp" line="195" />
        <source>The intervening time:</source>
        <translation>间隔：</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmRangeSet.cpp" line="196" />
        <source>interval</source>
        <translation>行</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmRangeSet.cpp" line="197" />
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmRangeSet.cpp" line="198" />
        <source>&amp;Close</source>
        <translation>关闭(&amp;C)</translation>
    </message>
</context>
<context>
    <name>TRecComm</name>
    <message>
        <location filename="../src/gui/comm/frmRecComm.cpp" line="81" />
        <location filename="../src/gui/comm/frmRecComm.cpp" line="175" />
        <source>Communication</source>
        <translation>通讯</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/frmRecComm.cpp" line="82" />
        <location filename="../src/gui/comm/frmRecComm.cpp" line="176" />
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
    <message>
        <location filename="../src/gui/comm/frmRecComm.cpp" line="140" />
        <source>%1 The program keeps trying; Cancel stops the start.</source>
        <translation>%1 程序将继续尝试；按“取消”停止启动。</translation>
    </message>
</context>
<context>
    <name>TRecFile</name>
    <message>
        <location filename="../src/core/recdata/uRecFile.cpp" line="106" />
        <source>It is %1 bytes long; record files of 2 GiB or more are not supported.</source>
        <translation>文件长 %1 字节；不支持 2 GiB 及以上的记录文件。</translation>
    </message>
    <message>
        <location filename="../src/core/recdata/uRecFile.cpp" line="116" />
        <source>It is corrupt: its header names %1 channels, whose descriptions need %2 bytes, but the file has %3.</source>
        <translation>文件已损坏：文件头记载 %1 个通道，其描述需要 %2 字节，而文件只有 %3 字节。</translation>
    </message>
</context>
<context>
    <name>TRecFileMerge</name>
    <message>
        <location filename="../src/core/recdata/uRecFileMerge.cpp" line="327" />
        <source>No more than one history files is found!</source>
        <translation>找到的历史文件不多于一个！</translation>
    </message>
    <message>
        <location filename="../src/core/recdata/uRecFileMerge.cpp" line="140" />
        <source>The Record Interval is different, action is stopped!</source>
        <translation>记录间隔不同，操作已停止！</translation>
    </message>
    <message>
        <location filename="../src/core/recdata/uRecFileMerge.cpp" line="146" />
        <source>The UnitInfo is different, action is stopped!</source>
        <translation>仪表信息不同，操作已停止！</translation>
    </message>
    <message>
        <location filename="../src/core/recdata/uRecFileMerge.cpp" line="155" />
        <source>The Channel[%1] is different, action is stopped!</source>
        <translation>通道[%1]不同，操作已停止！</translation>
    </message>
    <message>
        <location filename="../src/core/recdata/uRecFileMerge.cpp" line="165" />
        <source>The Record Interval is zero, action is stopped!</source>
        <translation>记录间隔为零，操作已停止！</translation>
    </message>
    <message>
        <location filename="../src/core/recdata/uRecFileMerge.cpp" line="191" />
        <source>The end time in the file header does not match its record count, the records are placed by their count!</source>
        <translation>文件头中的结束时间与记录条数不符，数据按记录条数排放！</translation>
    </message>
    <message>
        <location filename="../src/core/recdata/uRecFileMerge.cpp" line="222" />
        <source>The time range is overlapped, action is stopped!</source>
        <translation>时间范围重叠，操作已停止！</translation>
    </message>
    <message>
        <location filename="../src/core/recdata/uRecFileMerge.cpp" line="261" />
        <source>The destination file is one of the source files, action is stopped!</source>
        <translation>目标文件是源文件之一，操作已停止！</translation>
    </message>
    <message>
        <location filename="../src/core/recdata/uRecFileMerge.cpp" line="275" />
        <source>The merged file would reach 2 GiB, action is stopped!</source>
        <translation>合并后的文件将达到 2 GiB，操作已停止！</translation>
    </message>
</context>
<context>
    <name>TRecMgrMain</name>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="109" />
        <source>Undo Replace</source>
        <translation>撤销替换</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmRecMgrMain.cpp" line="422" />
        <source>&amp;File</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmRecMgrMain.cpp" line="423" />
        <source>&amp;Edit</source>
        <translation>编辑(&amp;E)</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmRecMgrMain.cpp" line="424" />
        <source>&amp;View</source>
        <translation>查看(&amp;V)</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmRecMgrMain.cpp" line="425" />
        <source>&amp;Online</source>
        <translation>在线(&amp;O)</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmRecMgrMain.cpp" line="426" />
        <source>&amp;Curve</source>
        <translation>曲线(&amp;C)</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmRecMgrMain.cpp" line="427" />
        <source>&amp;Tool</source>
        <translation>工具(&amp;T)</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmRecMgrMain.cpp" line="428" />
        <location filename="../src/gui/shell/frmRecMgrMain.cpp" line="581" />
        <source>&amp;Language</source>
        <translation>语言(&amp;L)</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmRecMgrMain.cpp" line="429" />
        <source>Run Mode</source>
        <translation>运行模式</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmRecMgrMain.cpp" line="430" />
        <source>&amp;Window</source>
        <translation>窗口(&amp;W)</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmRecMgrMain.cpp" line="431" />
        <location filename="../src/gui/shell/uShellActions.cpp" line="92" />
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmRecMgrMain.cpp" line="432" />
        <location filename="../src/gui/shell/uShellActions.cpp" line="69" />
        <source>&amp;Toolbar</source>
        <translation>工具栏(&amp;T)</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmRecMgrMain.cpp" line="433" />
        <source>Close|Close current window</source>
        <translation>关闭|关闭当前窗口</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uStatusPanels.cpp" line="45" />
        <source>Instrument:</source>
        <translation>仪表：</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uStatusPanels.cpp" line="46" />
        <source>Channel num:</source>
        <translation>通道数：</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uStatusPanels.cpp" line="47" />
        <source>Record time range:</source>
        <translation>记录时间范围：</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uStatusPanels.cpp" line="48" />
        <source>Record Interval:</source>
        <translation>记录间隔：</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uStatusPanels.cpp" line="49" />
        <source>Total time:</source>
        <translation>总时间：</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmRecMgrMain.cpp" line="582" />
        <source>&amp;Language (stop recording to switch)</source>
        <translation>语言(&amp;L)（停止记录后可切换）</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmRecMgrMain.cpp" line="659" />
        <source>Empty data file!</source>
        <translation>空数据文件！</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmRecMgrMain.cpp" line="674" />
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmRecMgrMain.cpp" line="674" />
        <source>Record files (*.NHD *.nhd);;All files (*)</source>
        <translation>记录文件 (*.NHD *.nhd);;所有文件 (*)</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmRecMgrMain.cpp" line="701" />
        <location filename="../src/gui/shell/frmRecMgrMain.cpp" line="703" />
        <source>eHelp.html</source>
        <translation>cHelp.html</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmRecMgrMain.cpp" line="703" />
        <source>Cannot open the help file %1.</source>
        <translation>无法打开帮助文件 %1。</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmRecMgrMain.cpp" line="738" />
        <source>Run mode changed, please restart this program!</source>
        <translation>运行模式已改变，请重新启动本程序！</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmRecMgrMain.cpp" line="916" />
        <source>Online running, Stop and Quit?</source>
        <translation>正在在线采集，停止并退出吗？</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uGuiUtils.cpp" line="23" />
        <source>ZYB</source>
        <translation>ZYB</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uGuiUtils.cpp" line="96" />
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uGuiUtils.cpp" line="97" />
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="16" />
        <source>&amp;Open</source>
        <translation>打开(&amp;O)</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="17" />
        <source>Open|Open a file</source>
        <translation>打开|打开一个文件</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="18" />
        <source>&amp;Excel Export</source>
        <translation>导出Excel(&amp;E)</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="19" />
        <source>Excel Export|Export data to Excel</source>
        <translation>导出Excel|将数据导出到Excel</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="21" />
        <source>Acquire &amp;Real-time Data...</source>
        <translation>采集实时数据(&amp;R)...</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="22" />
        <source>Real-time Curve|Open real-time trend view</source>
        <translation>实时曲线|打开实时趋势视图</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="24" />
        <source>Acquire &amp;History Data...</source>
        <translation>采集历史数据(&amp;H)...</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="26" />
        <source>&amp;Save File</source>
        <translation>保存文件(&amp;S)</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="27" />
        <source>Save|Save realtime data</source>
        <translation>保存|保存实时数据</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="29" />
        <source>&amp;Merge History File</source>
        <translation>合并历史文件(&amp;M)</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="30" />
        <source>&amp;Print</source>
        <translation>打印(&amp;P)</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="31" />
        <source>Print|Print curve or data grid</source>
        <translation>打印|打印曲线或数据列表</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="33" />
        <source>Print Pre&amp;view</source>
        <translation>打印预览(&amp;V)</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="34" />
        <source>Print Preview|Show print preview window</source>
        <translation>打印预览|显示打印预览窗口</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="36" />
        <source>Close &amp;Window</source>
        <translation>关闭窗口(&amp;W)</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="37" />
        <source>Close|Close current file</source>
        <translation>关闭|关闭当前文件</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="39" />
        <source>E&amp;xit</source>
        <translation>退出(&amp;X)</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="40" />
        <source>Exit|Exit application</source>
        <translation>退出|退出应用程序</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="42" />
        <source>&amp;Copy</source>
        <translation>复制(&amp;C)</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="43" />
        <source>Copy|Copies the selection and puts it on the Clipboard</source>
        <translation>复制|复制选定内容并放到剪贴板上</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="45" />
        <source>Select All</source>
        <translation>全选</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="47" />
        <source>&amp;Find...</source>
        <translation>查找(&amp;F)...</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="48" />
        <source>Find|Find record</source>
        <translation>查找|查找记录</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="49" />
        <source>Find &amp;Next...</source>
        <translation>查找下一个(&amp;N)...</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="50" />
        <source>Find Next|Find next record</source>
        <translation>查找下一个|查找下一条记录</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="51" />
        <source>&amp;Range Setting...</source>
        <translation>范围设置(&amp;R)...</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="53" />
        <source>&amp;Goto...</source>
        <translation>定位(&amp;G)...</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="54" />
        <source>Replace</source>
        <translation>替换</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="56" />
        <source>Trend View</source>
        <translation>趋势视图</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="58" />
        <source>Data List</source>
        <translation>数据列表</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="59" />
        <source>Data List|Show data grid view</source>
        <translation>数据列表|显示数据列表视图</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="60" />
        <source>Polar Chart</source>
        <translation>圆图</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="61" />
        <source>Bar View</source>
        <translation>棒图</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="62" />
        <source>Digit View</source>
        <translation>数显视图</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="63" />
        <source>Accumulation &amp;Report</source>
        <translation>累积报表(&amp;R)</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="64" />
        <source>Accumulation Report|Show accumulation report dialog</source>
        <translation>累积报表|显示累积报表对话框</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="66" />
        <source>&amp;File Info...</source>
        <translation>文件信息(&amp;F)...</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="67" />
        <source>File Info|Show file info dialog</source>
        <translation>文件信息|显示文件信息对话框</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="68" />
        <source>Event View</source>
        <translation>事件视图</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="70" />
        <source>&amp;Status Bar</source>
        <translation>状态栏(&amp;S)</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="71" />
        <source>&amp;Start Real-time Record</source>
        <translation>开始实时记录(&amp;S)</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="72" />
        <source>Start|Start real-time record</source>
        <translation>开始|开始实时记录</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="73" />
        <source>S&amp;top Real-time Record</source>
        <translation>停止实时记录(&amp;T)</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="74" />
        <source>Stop|Stop real-time record</source>
        <translation>停止|停止实时记录</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="75" />
        <source>&amp;Roll Screen</source>
        <translation>滚屏(&amp;R)</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="76" />
        <source>&amp;Curve Setting</source>
        <translation>曲线设置(&amp;C)</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="77" />
        <source>&amp;Show All</source>
        <translation>全部显示(&amp;S)</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="78" />
        <source>Show all|Show all curves</source>
        <translation>全部显示|显示全部曲线</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="79" />
        <source>&amp;Hide All</source>
        <translation>全部隐藏(&amp;H)</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="80" />
        <source>Hide all|Hide all curves</source>
        <translation>全部隐藏|隐藏全部曲线</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="81" />
        <source>&amp;Prior 4 Curve</source>
        <translation>前4条曲线(&amp;P)</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="83" />
        <source>&amp;Next 4 Curve</source>
        <translation>后4条曲线(&amp;N)</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="85" />
        <source>&amp;Statistic Data</source>
        <translation>统计数据(&amp;S)</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="86" />
        <source>Statistic Data|Show statistic data dialog</source>
        <translation>统计数据|显示统计数据对话框</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="88" />
        <source>&amp;Comm Setting...</source>
        <translation>通讯设置(&amp;C)...</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="90" />
        <source>&amp;Display Setting...</source>
        <translation>显示设置(&amp;D)...</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="94" />
        <source>&amp;About...</source>
        <translation>关于(&amp;A)...</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="95" />
        <source>&amp;Cascade</source>
        <translation>层叠(&amp;C)</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="98" />
        <source>Tile &amp;Horizontally</source>
        <translation>水平平铺(&amp;H)</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="99" />
        <source>Tile &amp;Vertically</source>
        <translation>垂直平铺(&amp;V)</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="101" />
        <source>&amp;Minimize All</source>
        <translation>全部最小化(&amp;M)</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="103" />
        <source>&amp;Arrange All</source>
        <translation>排列图标(&amp;A)</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="104" />
        <source>&amp;Chinese</source>
        <translation>中文(&amp;C)</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="105" />
        <source>&amp;English</source>
        <translation>英文(&amp;E)</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="107" />
        <source>Single Device</source>
        <translation>单机</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uShellActions.cpp" line="108" />
        <source>Multi Device</source>
        <translation>多机</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmRecMgrMain.cpp" line="235" />
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uDemo.cpp" line="318" />
        <source>The simulated recorder cannot start:
%1</source>
        <translation>模拟记录仪无法启动：
%1</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uDocOpen.cpp" line="75" />
        <source>Record files (*.NHD)|*.NHD</source>
        <translation>记录文件 (*.NHD)|*.NHD</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uDocOpen.cpp" line="83" />
        <source>Cannot save the file %1:
%2</source>
        <translation>无法保存文件 %1：
%2</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uDocOpen.cpp" line="108" />
        <source>The file %1 holds %2 of the %3 rows its header names; opened what is there.</source>
        <translation>文件 %1 只有文件头所记 %3 行中的 %2 行；已打开现有数据。</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uDocOpen.cpp" line="122" />
        <source>The file does not exist.</source>
        <translation>文件不存在。</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uDocOpen.cpp" line="124" />
        <source>It is not a file.</source>
        <translation>这不是一个文件。</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uDocOpen.cpp" line="128" />
        <location filename="../src/gui/shell/uDocOpen.cpp" line="149" />
        <source>The file holds no recording.</source>
        <translation>文件中没有记录数据。</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uDocOpen.cpp" line="130" />
        <source>It is not a record file: it is shorter than the record file headers.</source>
        <translation>这不是记录文件：文件长度小于记录文件头。</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uDocOpen.cpp" line="162" />
        <source>Cannot open the record file %1:
%2</source>
        <translation>无法打开记录文件 %1：
%2</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uDocOpen.cpp" line="182" />
        <source>A file cannot be saved over itself.</source>
        <translation>文件不能保存到其自身。</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uDocOpen.cpp" line="192" />
        <source>The existing file cannot be replaced.</source>
        <translation>无法替换已有的文件。</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uDocOpen.cpp" line="196" />
        <source>The file cannot be written.</source>
        <translation>无法写入文件。</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uWorkspace.cpp" line="224" />
        <source>Open the files of the last session again?
%1</source>
        <translation>重新打开上次打开的文件吗？
%1</translation>
    </message>
</context>
<context>
    <name>TRecNode</name>
    <message>
        <location filename="../src/core/devices/uDevTree.cpp" line="221" />
        <location filename="../src/core/devices/uDevTree.cpp" line="261" />
        <source>Deice is not sync.</source>
        <translation>设备未同步。</translation>
    </message>
    <message>
        <location filename="../src/core/devices/uDevTree.cpp" line="258" />
        <source>Device Disabled.</source>
        <translation>设备已禁用。</translation>
    </message>
    <message>
        <location filename="../src/core/devices/uDevTree.cpp" line="264" />
        <source>Deice is in sync.</source>
        <translation>设备正在同步。</translation>
    </message>
    <message>
        <location filename="../src/core/devices/uDevTree.cpp" line="267" />
        <source>Deice is Sampling.</source>
        <translation>设备正在采样。</translation>
    </message>
    <message>
        <location filename="../src/core/devices/uDevTree.cpp" line="270" />
        <source>Communication timout!</source>
        <translation>通讯超时！</translation>
    </message>
    <message>
        <location filename="../src/core/devices/uDevTree.cpp" line="273" />
        <source>Deice is break.</source>
        <translation>设备通讯中断。</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uMbLinker.cpp" line="181" />
        <location filename="../src/core/comm/uMbLinker.cpp" line="250" />
        <location filename="../src/core/devices/uDevTree.cpp" line="370" />
        <source>Port is opened.</source>
        <translation>端口已打开。</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uMbLinker.cpp" line="228" />
        <location filename="../src/core/devices/uDevTree.cpp" line="372" />
        <source>Port is closed.</source>
        <translation>端口已关闭。</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uMbLinker.cpp" line="420" />
        <source>Connection to %1 refused.</source>
        <translation>%1 拒绝连接。</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uMbLinker.cpp" line="422" />
        <source>No answer from %1.</source>
        <translation>%1 无应答。</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uMbLinker.cpp" line="425" />
        <source>%1 cannot be reached.</source>
        <translation>无法访问 %1。</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uMbLinker.cpp" line="427" />
        <source>Cannot connect to %1.</source>
        <translation>无法连接到 %1。</translation>
    </message>
    <message>
        <location filename="../src/core/devices/uDevTree.cpp" line="552" />
        <source>Invalid config file!</source>
        <translation>无效的配置文件！</translation>
    </message>
</context>
<context>
    <name>TRecentFilesMenu</name>
    <message>
        <location filename="../src/gui/shell/uRecentFiles.cpp" line="62" />
        <location filename="../src/gui/shell/uRecentFiles.cpp" line="104" />
        <source>Recent &amp;Files</source>
        <translation>最近的文件(&amp;F)</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uRecentFiles.cpp" line="95" />
        <source>The file %1 no longer exists.</source>
        <translation>文件 %1 已不存在。</translation>
    </message>
</context>
<context>
    <name>TReplaceSet</name>
    <message>
        <location filename="../src/gui/tools/frmReplaceSet.cpp" line="138" />
        <source>共查找替换%d行数据。</source>
        <translation>共查找替换%d行数据。</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmReplaceSet.cpp" line="152" />
        <source>Be sure start time less than end time!</source>
        <translation>请确保开始时间小于结束时间！</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmReplaceSet.cpp" line="154" />
        <source>Out of start time!</source>
        <translation>超出开始时间！</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmReplaceSet.cpp" line="156" />
        <source>Out of end time!</source>
        <translation>超出结束时间！</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmReplaceSet.cpp" line="166" />
        <source>Please enter an float</source>
        <translation>请输入一个数值</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmReplaceSet.cpp" line="185" />
        <source>Find &amp; Replace</source>
        <translation>查找替换</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmReplaceSet.cpp" line="186" />
        <source>Time Range:</source>
        <translation>时间范围：</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmReplaceSet.cpp" line="187" />
        <source>Start Time:</source>
        <translation>开始时间：</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmReplaceSet.cpp" line="188" />
        <source>End Time:</source>
        <translation>结束时间：</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmReplaceSet.cpp" line="189" />
        <source>Channel:</source>
        <translation>通道：</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmReplaceSet.cpp" line="190" />
        <source>Value:</source>
        <translation>数值：</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmReplaceSet.cpp" line="191" />
        <source>High Replace</source>
        <translation>高值替换</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmReplaceSet.cpp" line="192" />
        <source>Low Replace</source>
        <translation>低值替换</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmReplaceSet.cpp" line="193" />
        <source>&amp;Replace</source>
        <translation>替换(&amp;R)</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/frmReplaceSet.cpp" line="194" />
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
</context>
<context>
    <name>TSerialChannel</name>
    <message>
        <location filename="../src/core/comm/uSerialChannel.cpp" line="37" />
        <source>Error opening serial port%1: %2</source>
        <translation>打开串口%1出错：%2</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uSerialChannel.cpp" line="67" />
        <source>no port name</source>
        <translation>未指定端口名</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uSerialChannel.cpp" line="91" />
        <source>unsupported baud rate %1</source>
        <translation>不支持的波特率 %1</translation>
    </message>
</context>
<context>
    <name>TStatData</name>
    <message>
        <location filename="../src/gui/views/frmStatData.cpp" line="121" />
        <source>Please enter an integer greater than zero</source>
        <translation>请输入大于零的整数</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmStatData.cpp" line="139" />
        <source>Lower limit value input error!</source>
        <translation>下限值输入错误！</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmStatData.cpp" line="143" />
        <source>Upper limit value input error!</source>
        <translation>上限值输入错误！</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmStatData.cpp" line="215" />
        <location filename="../src/gui/views/frmStatData.cpp" line="263" />
        <source>Min Value</source>
        <translation>最小值</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmStatData.cpp" line="215" />
        <location filename="../src/gui/views/frmStatData.cpp" line="264" />
        <source>Max Value</source>
        <translation>最大值</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmStatData.cpp" line="215" />
        <location filename="../src/gui/views/frmStatData.cpp" line="265" />
        <source>Avg Value</source>
        <translation>平均值</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmStatData.cpp" line="215" />
        <location filename="../src/gui/views/frmStatData.cpp" line="266" />
        <source>Lo Limit(s)</source>
        <translation>低于下限(秒)</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmStatData.cpp" line="216" />
        <location filename="../src/gui/views/frmStatData.cpp" line="267" />
        <source>Hi Limit(s)</source>
        <translation>高于上限(秒)</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmStatData.cpp" line="217" />
        <source>Index</source>
        <translation>序号</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmStatData.cpp" line="217" />
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmStatData.cpp" line="256" />
        <source>Statistic Data</source>
        <translation>统计数据</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmStatData.cpp" line="260" />
        <source>%1 %2 %3</source>
        <translation>%1 %2 %3</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmStatData.cpp" line="268" />
        <source>&amp;Statistic</source>
        <translation>统计(&amp;S)</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmStatData.cpp" line="269" />
        <source>&amp;Copy</source>
        <translation>复制(&amp;C)</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmStatData.cpp" line="270" />
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmStatData.cpp" line="271" />
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
</context>
<context>
    <name>TSumDataView</name>
    <message>
        <location filename="../src/gui/views/frmSumData.cpp" line="99" />
        <source>Accumulation Report</source>
        <translation>累积报表</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmSumData.cpp" line="103" />
        <source>%1 %2 %3</source>
        <translation>%1 %2 %3</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmSumData.cpp" line="105" />
        <source>Time:</source>
        <translation>时间：</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmSumData.cpp" line="106" />
        <source>Index</source>
        <translation>序号</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmSumData.cpp" line="106" />
        <source>Flow</source>
        <translation>流量</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmSumData.cpp" line="106" />
        <source>Therm</source>
        <translation>热量</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmSumData.cpp" line="107" />
        <source>&amp;Copy</source>
        <translation>复制(&amp;C)</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmSumData.cpp" line="108" />
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
</context>
<context>
    <name>TSysEvent</name>
    <message>
        <location filename="../src/gui/shell/frmSysEvent.cpp" line="109" />
        <source>Event View</source>
        <translation>事件视图</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmSysEvent.cpp" line="110" />
        <source>&amp;Copy</source>
        <translation>复制(&amp;C)</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmSysEvent.cpp" line="111" />
        <source>Copy|Copies the selection and puts it on the Clipboard</source>
        <translation>复制|复制选定内容并放到剪贴板上</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/frmSysEvent.cpp" line="114" />
        <source>Select All</source>
        <translation>全选</translation>
    </message>
</context>
<context>
    <name>TSysEventModel</name>
    <message>
        <location filename="../src/gui/shell/uSysEventModel.cpp" line="61" />
        <source>Tick</source>
        <translation>时刻</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uSysEventModel.cpp" line="63" />
        <source>Thread</source>
        <translation>线程</translation>
    </message>
    <message>
        <location filename="../src/gui/shell/uSysEventModel.cpp" line="65" />
        <source>Message</source>
        <translation>消息</translation>
    </message>
</context>
<context>
    <name>TToolFields</name>
    <message>
        <location filename="../src/gui/tools/uToolFields.cpp" line="33" />
        <source>This file is open read-only, so it cannot be changed. Nothing was written.</source>
        <translation>此文件以只读方式打开，不能修改。未写入任何内容。</translation>
    </message>
    <message>
        <location filename="../src/gui/tools/uToolFields.cpp" line="35" />
        <source>This file was changed by another program after it was opened. Nothing was written; open the file again to change it.</source>
        <translation>此文件打开后已被其他程序修改。未写入任何内容；请重新打开文件后再修改。</translation>
    </message>
</context>
<context>
    <name>TTrendNavigator</name>
    <message>
        <location filename="../src/gui/views/uTrendNavigator.cpp" line="71" />
        <location filename="../src/gui/views/uTrendNavigator.cpp" line="86" />
        <source>Zoom &amp;Back</source>
        <translation>缩放后退(&amp;B)</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uTrendNavigator.cpp" line="72" />
        <location filename="../src/gui/views/uTrendNavigator.cpp" line="88" />
        <source>Zoom &amp;Forward</source>
        <translation>缩放前进(&amp;F)</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uTrendNavigator.cpp" line="73" />
        <location filename="../src/gui/views/uTrendNavigator.cpp" line="90" />
        <source>Show &amp;Whole Recording</source>
        <translation>显示整个记录(&amp;W)</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uTrendNavigator.cpp" line="74" />
        <location filename="../src/gui/views/uTrendNavigator.cpp" line="92" />
        <source>&amp;Fit Values</source>
        <translation>数值适应(&amp;F)</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uTrendNavigator.cpp" line="75" />
        <source>&amp;Auto-fit Value Axis</source>
        <translation>自动适应数值轴(&amp;A)</translation>
    </message>
</context>
<context>
    <name>TTrendView</name>
    <message>
        <location filename="../src/gui/views/frmTrendView.cpp" line="85" />
        <location filename="../src/gui/views/frmTrendView.cpp" line="845" />
        <source>Trend View</source>
        <translation>趋势视图</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmTrendView.cpp" line="183" />
        <location filename="../src/gui/views/frmTrendView.cpp" line="282" />
        <source>&amp;Curve Setting</source>
        <translation>曲线设置(&amp;C)</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmTrendView.cpp" line="819" />
        <source> Channels</source>
        <translation> 通道</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmTrendView.cpp" line="843" />
        <source>Trend print preview</source>
        <translation>趋势打印预览</translation>
    </message>
</context>
<context>
    <name>TViewLink</name>
    <message>
        <location filename="../src/gui/views/uViewLink.cpp" line="159" />
        <source>&amp;Link views</source>
        <translation>联动视图(&amp;L)</translation>
    </message>
    <message>
        <location filename="../src/gui/views/uViewLink.cpp" line="160" />
        <source>Moving the cursor or the window in one view of a file moves the others</source>
        <translation>在文件的一个视图中移动光标或窗口时，其他视图随之移动</translation>
    </message>
</context>
<context>
    <name>TViewSet</name>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="111" />
        <source>Display Setting</source>
        <translation>显示设置</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="116" />
        <source>X axis display mode</source>
        <translation>X轴显示方式</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="125" />
        <source>Y axis display mode</source>
        <translation>Y轴显示方式</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="127" />
        <source>percent</source>
        <translation>百分比</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="128" />
        <source>value</source>
        <translation>数值</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="132" />
        <source>Fix range</source>
        <translation>固定范围</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="133" />
        <source>Auto range</source>
        <translation>自动范围</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="145" />
        <source>Breaks as gaps</source>
        <translation>断线显示为间隙</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="150" />
        <source>Grid display</source>
        <translation>网格显示</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="161" />
        <source>Every</source>
        <translation>间隔</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="162" />
        <source>Minor</source>
        <translation>细分</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="170" />
        <location filename="../src/gui/views/frmViewSet.cpp" line="228" />
        <source>Visible</source>
        <translation>显示</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="172" />
        <source>Color:</source>
        <translation>颜色:</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="175" />
        <source>Background color:</source>
        <translation>背景颜色:</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="188" />
        <location filename="../src/gui/views/frmViewSet.cpp" line="227" />
        <source>No.</source>
        <translation>序号</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="189" />
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="190" />
        <source>Right</source>
        <translation>右侧</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="194" />
        <source>Range Min.</source>
        <translation>量程下限</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="195" />
        <source>Range Max.</source>
        <translation>量程上限</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="196" />
        <source>Invert</source>
        <translation>反向</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="197" />
        <source>Auto Scale</source>
        <translation>自动刻度</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="215" />
        <source>Width</source>
        <translation>宽度</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="219" />
        <source>divisions, %1 to %2</source>
        <translation>格，%1 到 %2</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="220" />
        <source>pixels, %1 to %2</source>
        <translation>像素，%1 到 %2</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="231" />
        <source>Value</source>
        <translation>数值</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="235" />
        <source>Style</source>
        <translation>线型</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="237" />
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="239" />
        <source>Auxiliary Ruler/Line</source>
        <translation>辅助标尺/参考线</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="245" />
        <source>Channels cycle using the 12 colors below.</source>
        <translation>各通道依次循环使用下面的12种颜色。</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="250" />
        <source>Color %1:</source>
        <translation>颜色 %1:</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="253" />
        <source>Default Color</source>
        <translation>默认颜色</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="257" />
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="258" />
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="259" />
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="468" />
        <source>Enter a number between -%1 and %1.</source>
        <translation>请输入 -%1 到 %1 之间的数。</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="476" />
        <source>The fixed range needs a minimum below its maximum.</source>
        <translation>固定范围的最小值必须小于最大值。</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="482" />
        <source>A ruler's range needs two different ends.</source>
        <translation>标尺范围的两端必须不同。</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="487" />
        <source>A ruler has %1 to %2 scale divisions.</source>
        <translation>标尺的刻度数为 %1 到 %2。</translation>
    </message>
    <message>
        <location filename="../src/gui/views/frmViewSet.cpp" line="491" />
        <source>A ruler is %1 to %2 pixels wide.</source>
        <translation>标尺宽度为 %1 到 %2 像素。</translation>
    </message>
</context>
<context>
    <name>TZybDevice</name>
    <message>
        <location filename="../src/core/comm/uZybDevice.cpp" line="336" />
        <source>The recorder has %1 channels: one data request can read at most %2 channels of data version %3.</source>
        <translation>记录仪有 %1 个通道：数据版本 %3 的一次数据请求最多只能读取 %2 个通道。</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uZybDevice.cpp" line="513" />
        <source>Communication error!</source>
        <translation>通讯错误！</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uZybDevice.cpp" line="555" />
        <source>Communication timout!</source>
        <translation>通讯超时！</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uZybDevice.cpp" line="657" />
        <source>Cannot save row %1 of %2: %3</source>
        <translation>无法保存 %2 的第 %1 行数据：%3</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uZybDevHistory.cpp" line="112" />
        <source>%1 rows of %2 channels are more than a record file can hold</source>
        <translation>%1 行 %2 个通道的数据超出记录文件所能容纳的大小</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uZybDevHistory.cpp" line="154" />
        <source>The recorder sent %1 of the %2 rows it announced for %3.</source>
        <translation>记录仪为 %3 只发送了其声明的 %2 行中的 %1 行。</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uZybDevHistory.cpp" line="170" />
        <source>The recorder sent more data than it announced for %1: the rest was not written.</source>
        <translation>记录仪为 %1 发送的数据多于其声明的数量：多余部分未写入。</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uZybProto.cpp" line="314" />
        <source>file id error!</source>
        <translation>文件编号错误！</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uZybProto.cpp" line="316" />
        <source>start time out of range!</source>
        <translation>起始时间超出范围！</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uZybProto.cpp" line="318" />
        <source>end time out of range!</source>
        <translation>结束时间超出范围！</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uZybDevice.cpp" line="458" />
        <source>Reading history file list</source>
        <translation>正在读取历史文件列表</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uZybDevice.cpp" line="462" />
        <source>Reading history unit info</source>
        <translation>正在读取历史仪表信息</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uZybDevice.cpp" line="442" />
        <location filename="../src/core/comm/uZybDevice.cpp" line="470" />
        <source>Reading channel[%d] infomation</source>
        <translation>正在读取通道[%d]信息</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uZybDevice.cpp" line="188" />
        <source>Do you want to save the real data?</source>
        <translation>是否保存实时数据？</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uZybDevice.cpp" line="194" />
        <source>History files (*.NHD)|*.NHD</source>
        <translation>历史文件 (*.NHD)|*.NHD</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uZybDevice.cpp" line="206" />
        <source>Cannot save the real data to %1</source>
        <translation>无法将实时数据保存到 %1</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uZybDevice.cpp" line="438" />
        <source>Reading unit infomation</source>
        <translation>正在读取仪表信息</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uZybDevice.cpp" line="451" />
        <source>Reading accumulation data</source>
        <translation>正在读取累积数据</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uZybDevice.cpp" line="478" />
        <source>Downloading: </source>
        <translation>正在下载：</translation>
    </message>
    <message>
        <location filename="../src/core/comm/uZybDevHistory.cpp" line="117" />
        <source>history record info: </source>
        <translation>历史记录信息：</translation>
    </message>
</context>
</TS>