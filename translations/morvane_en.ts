<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>About</name>
    <message>
        <source>Morvane

把图片转换为图标;
从图标文件和图标库中提取图标;
从屏幕的任意区域捕获图标;
调整图标的大小并编辑图标.

&apos;Yes&apos; 访问网站:
</source>
        <extracomment>the about box, followed by the web address; Yes visits it</extracomment>
        <translation>Morvane

Turns pictures into icons;
extracts icons from icon files and libraries;
captures icons from any area of the screen;
resizes and edits icons.

&apos;Yes&apos; visits the web site:
</translation>
    </message>
</context>
<context>
    <name>FilePreview</name>
    <message>
        <source>无法预览</source>
        <translation>No preview</translation>
    </message>
    <message>
        <source> 位</source>
        <extracomment>after the image&apos;s width x height x bit count</extracomment>
        <translation> bits</translation>
    </message>
</context>
<context>
    <name>IconExtractor</name>
    <message>
        <source>无法打开</source>
        <translation>Cannot open </translation>
    </message>
    <message>
        <source>!</source>
        <translation>!</translation>
    </message>
    <message>
        <source>无法打开文件</source>
        <translation>Cannot open the file </translation>
    </message>
    <message>
        <source>此文件不存在图标文件</source>
        <translation>This file holds no icons</translation>
    </message>
    <message>
        <source>无法写入文件</source>
        <translation>Cannot write the file </translation>
    </message>
</context>
<context>
    <name>IconInfo</name>
    <message>
        <source> 位 [</source>
        <extracomment>width x height x bit count, this text, then the byte count and &quot;字节]&quot;</extracomment>
        <translation> bits [</translation>
    </message>
    <message>
        <source>字节]</source>
        <translation> bytes]</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>捕获屏幕图像</source>
        <translation>Capture Screen Area</translation>
    </message>
    <message>
        <source>宽</source>
        <translation>W</translation>
    </message>
    <message>
        <source>高</source>
        <translation>H</translation>
    </message>
    <message>
        <source>拖动下面的十字架以确定捕获区域</source>
        <translation>Drag the cross below to choose the area</translation>
    </message>
    <message>
        <source>宽度=高度</source>
        <translation>Square</translation>
    </message>
    <message>
        <source>从剪贴板载入</source>
        <translation>From clipboard</translation>
    </message>
    <message>
        <source>复制到剪贴板</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>保存为位图文件</source>
        <translation>Save as BMP</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>无法写入文件</source>
        <extracomment>followed by the file&apos;s path</extracomment>
        <translation>Cannot write the file </translation>
    </message>
    <message>
        <source>

可以用桌面的截图工具把区域复制到剪贴板, 再按&quot;从剪贴板载入&quot;.</source>
        <translation>

You can copy the area to the clipboard with the desktop&apos;s screenshot tool, then press &quot;From clipboard&quot;.</translation>
    </message>
    <message>
        <source>无法捕获屏幕: 这个 Wayland 桌面没有响应截图请求的桌面门户 (xdg-desktop-portal).</source>
        <translation>Cannot capture the screen: this Wayland desktop has no desktop portal (xdg-desktop-portal) that answers screenshot requests.</translation>
    </message>
    <message>
        <source>无法捕获屏幕: 桌面拒绝了截图请求.</source>
        <translation>Cannot capture the screen: the desktop refused the screenshot request.</translation>
    </message>
    <message>
        <source>无法读取屏幕图像.</source>
        <translation>Cannot read the screen.</translation>
    </message>
    <message>
        <source>剪贴板内没有位图文件．</source>
        <translation>There is no picture on the clipboard.</translation>
    </message>
    <message>
        <source>图像已拷贝到剪贴板!</source>
        <translation>The picture was copied to the clipboard!</translation>
    </message>
</context>
<context>
    <name>TGifLoader</name>
    <message>
        <source>选择Gif图像</source>
        <translation>Choose a GIF Frame</translation>
    </message>
    <message>
        <source>选择一个图像</source>
        <translation>Choose a frame</translation>
    </message>
    <message>
        <source>选择框架:</source>
        <translation>Chosen frame:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>载入Gif</source>
        <translation>Load GIF</translation>
    </message>
    <message>
        <source>保存当前框架为位图文件.</source>
        <translation>Save the current frame as a BMP file.</translation>
    </message>
    <message>
        <source>保存所有框架为位图文件.</source>
        <translation>Save all frames as BMP files.</translation>
    </message>
    <message>
        <source>从下面选择一个框架</source>
        <extracomment>followed directly by the number of frames and &quot; 框架&quot;</extracomment>
        <translation>Choose a frame below: </translation>
    </message>
    <message>
        <source> 框架</source>
        <translation> frames</translation>
    </message>
    <message>
        <source>NO. </source>
        <extracomment>&quot;NO. &quot; + the frame under the pointer + this + the number of frames</extracomment>
        <translation>No. </translation>
    </message>
    <message>
        <source>     总框架: </source>
        <translation>     Frames: </translation>
    </message>
    <message>
        <source>      选择框架: </source>
        <translation>      Chosen: </translation>
    </message>
    <message>
        <source>无法写入文件</source>
        <extracomment>followed by the file&apos;s path</extracomment>
        <translation>Cannot write the file </translation>
    </message>
    <message>
        <source>输入文件名</source>
        <translation>Enter a file name</translation>
    </message>
    <message>
        <source>输入一个基本名称:</source>
        <translation>Enter a base name:</translation>
    </message>
    <message>
        <source>Gif 框架已保存为:
</source>
        <extracomment>followed by the first two files written, one to a line, then &quot;...
...
and so on.&quot;</extracomment>
        <translation>GIF frames saved as:
</translation>
    </message>
</context>
<context>
    <name>TIconConverter</name>
    <message>
        <source>图标信息</source>
        <translation>Icon information</translation>
    </message>
    <message>
        <source>载入图标</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>捕获图标</source>
        <translation>Capture</translation>
    </message>
    <message>
        <source>修改图标</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>保存图标</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>主页</source>
        <translation>Home page</translation>
    </message>
    <message>
        <source>保存为ICON</source>
        <translation>Save as ICO</translation>
    </message>
    <message>
        <source>保存为PNG</source>
        <translation>Save as PNG</translation>
    </message>
    <message>
        <source>保存为BMP</source>
        <translation>Save as BMP</translation>
    </message>
    <message>
        <source>设置BMP背景颜色</source>
        <translation>BMP background colour</translation>
    </message>
    <message>
        <source>无法打开</source>
        <extracomment>followed by the file&apos;s path and &quot;!&quot;</extracomment>
        <translation>Cannot open </translation>
    </message>
    <message>
        <source>!</source>
        <translation>!</translation>
    </message>
    <message>
        <source>此文件不存在图标文件!</source>
        <translation>This file holds no icons!</translation>
    </message>
    <message>
        <source>无法写入文件</source>
        <extracomment>followed by the file&apos;s path</extracomment>
        <translation>Cannot write the file </translation>
    </message>
    <message>
        <source>图片</source>
        <extracomment>&quot;图片&quot; + path + &quot;太大&quot; + [&quot;(&quot; + width x height + &quot;像素)&quot;] + &quot;, 无法转换为图标.&quot;</extracomment>
        <translation>The picture </translation>
    </message>
    <message>
        <source>太大</source>
        <translation> is too large</translation>
    </message>
    <message>
        <source>(</source>
        <translation> (</translation>
    </message>
    <message>
        <source>像素)</source>
        <translation> pixels)</translation>
    </message>
    <message>
        <source>, 无法转换为图标.</source>
        <translation> to become an icon.</translation>
    </message>
    <message>
        <source>无法读取图片</source>
        <extracomment>followed by the picture&apos;s path
----------
followed by the picture file&apos;s path</extracomment>
        <translation>Cannot read the picture </translation>
    </message>
    <message>
        <source>, 文件已损坏或不是图片.</source>
        <translation>: the file is damaged or not a picture.</translation>
    </message>
    <message>
        <source>无法打开文件</source>
        <extracomment>followed by the file&apos;s path</extracomment>
        <translation>Cannot open the file </translation>
    </message>
    <message>
        <source>图标文件</source>
        <extracomment>followed by the ICO file&apos;s path
----------
the ICO file&apos;s path, this text, the largest number of images, then the next text</extracomment>
        <translation>The icon file </translation>
    </message>
    <message>
        <source>已存在. 你想插入当前图标或覆盖吗?

&apos;Yes&apos; 插入,&apos;No&apos; 覆盖.</source>
        <translation> already exists. Do you want to insert the current icon or overwrite the file?

&apos;Yes&apos; inserts, &apos;No&apos; overwrites.</translation>
    </message>
    <message>
        <source>插入或覆盖</source>
        <translation>Insert or Overwrite</translation>
    </message>
    <message>
        <source>的图标多于</source>
        <translation> holds more than </translation>
    </message>
    <message>
        <source>个, 无法插入当前图标.</source>
        <translation> icons; the current icon cannot be inserted.</translation>
    </message>
    <message>
        <source>已损坏, 无法插入当前图标.</source>
        <translation> is damaged; the current icon cannot be inserted.</translation>
    </message>
</context>
<context>
    <name>TIconEditor</name>
    <message>
        <source>撤消</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Ctrl + Z  撤消</source>
        <translation>Ctrl + Z  Undo</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Ctrl + Y  重做</source>
        <translation>Ctrl + Y  Redo</translation>
    </message>
    <message>
        <source>无法写入文件</source>
        <extracomment>followed by the file&apos;s path</extracomment>
        <translation>Cannot write the file </translation>
    </message>
    <message>
        <source>色位</source>
        <translation>Depth</translation>
    </message>
    <message>
        <source>删除部分透明度 </source>
        <translation>Remove partial alpha</translation>
    </message>
    <message>
        <source>不透明</source>
        <translation>Opacity</translation>
    </message>
    <message>
        <source>&lt;&lt; 上一步</source>
        <translation>&lt;&lt; Back</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>颜色刷</source>
        <translation>Brush</translation>
    </message>
    <message>
        <source>纯色</source>
        <translation>Solid</translation>
    </message>
    <message>
        <source>透明色</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>工具</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>填充</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source>填色</source>
        <translation>Paint</translation>
    </message>
    <message>
        <source>取色</source>
        <translation>Pick</translation>
    </message>
    <message>
        <source>相似性 </source>
        <translation>Match </translation>
    </message>
    <message>
        <source>笔尺寸</source>
        <translation>Pen size</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>下一步 &gt;&gt;</source>
        <translation>Next &gt;&gt;</translation>
    </message>
    <message>
        <source>宽度: %1</source>
        <translation>Width: %1</translation>
    </message>
    <message>
        <source>高度: %1</source>
        <translation>Height: %1</translation>
    </message>
    <message>
        <source>宽</source>
        <translation>W</translation>
    </message>
    <message>
        <source>高</source>
        <translation>H</translation>
    </message>
    <message>
        <source>图标尺寸</source>
        <translation>Icon size</translation>
    </message>
    <message>
        <source>宽度=高度</source>
        <translation>Square</translation>
    </message>
    <message>
        <source>伸展</source>
        <translation>Stretch</translation>
    </message>
    <message>
        <source>平滑</source>
        <translation>Smooth</translation>
    </message>
    <message>
        <source>自动图标识别</source>
        <translation>Detect icon</translation>
    </message>
    <message>
        <source>画布背景颜色</source>
        <translation>Canvas colour</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>透明</source>
        <translation>Transparency</translation>
    </message>
    <message>
        <source>1 位  ( 2    色)</source>
        <translation>1 bit  (2 colours)</translation>
    </message>
    <message>
        <source>4 位 ( 16   色)</source>
        <translation>4 bits (16 colours)</translation>
    </message>
    <message>
        <source>8 位 ( 256  色)</source>
        <translation>8 bits (256 colours)</translation>
    </message>
    <message>
        <source>16位 ( 真色彩)</source>
        <translation>16 bits (true colour)</translation>
    </message>
    <message>
        <source>24位 ( 真色彩)</source>
        <translation>24 bits (true colour)</translation>
    </message>
    <message>
        <source>32位 ( 真色彩)</source>
        <translation>32 bits (true colour)</translation>
    </message>
    <message>
        <source>调整图标尺寸</source>
        <translation>Icon Size</translation>
    </message>
    <message>
        <source>选择透明颜色</source>
        <translation>Transparent Colour</translation>
    </message>
    <message>
        <source>选择透明颜色.</source>
        <translation>Choose the transparent colour.</translation>
    </message>
    <message>
        <source>编辑图标</source>
        <translation>Edit Icon</translation>
    </message>
    <message>
        <source>设置图标颜色位数</source>
        <translation>Colour Depth</translation>
    </message>
    <message>
        <source>设置图标颜色位数.</source>
        <translation>Set the colour depth of the icon.</translation>
    </message>
    <message>
        <source>按箭头键调整光标位置.按空格键或Enter键填色.</source>
        <translation>Move the cursor with the arrow keys. Press Space or Enter to paint.</translation>
    </message>
    <message>
        <source>按箭头键调整光标位置.按空格键或Enter键取色.</source>
        <translation>Move the cursor with the arrow keys. Press Space or Enter to pick.</translation>
    </message>
    <message>
        <source>透明</source>
        <comment>check box</comment>
        <translation>Enable</translation>
    </message>
</context>
<context>
    <name>TListIcons</name>
    <message>
        <source>提取图标</source>
        <translation>Extract Icons</translation>
    </message>
    <message>
        <source>选取图标</source>
        <translation>Icons</translation>
    </message>
    <message>
        <source>最初</source>
        <translation>First</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>最后</source>
        <translation>Last</translation>
    </message>
    <message>
        <source>添加图标</source>
        <translation>Add icons</translation>
    </message>
    <message>
        <source>全部保存为一个</source>
        <translation>Save as one</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>删除选定的图标</source>
        <translation>Delete the selected icon</translation>
    </message>
    <message>
        <source>保存选择的图标</source>
        <translation>Save the selected icon</translation>
    </message>
    <message>
        <source>保存所有图标</source>
        <translation>Save each icon</translation>
    </message>
    <message>
        <source>保存所有图标为一个文件</source>
        <translation>Save all icons in one file</translation>
    </message>
    <message>
        <source>保存文件</source>
        <translation>Save File</translation>
    </message>
    <message>
        <source>无法打开</source>
        <extracomment>followed by the file&apos;s path and &quot;!&quot;</extracomment>
        <translation>Cannot open </translation>
    </message>
    <message>
        <source>!</source>
        <translation>!</translation>
    </message>
    <message>
        <source>保存选择图标为:</source>
        <translation>Save the selected icon as:</translation>
    </message>
    <message>
        <source>输入一个基本名称:</source>
        <translation>Enter a base name:</translation>
    </message>
    <message>
        <source>图标已被保存为:</source>
        <extracomment>followed by the first two files written, one to a line, then &quot;...
...
and so on.&quot;</extracomment>
        <translation>The icons were saved as:</translation>
    </message>
    <message>
        <source>输入文件名</source>
        <translation>Enter a file name</translation>
    </message>
    <message>
        <source>图标已修改,你想保存吗?</source>
        <translation>The icons have changed. Do you want to save them?</translation>
    </message>
    <message>
        <source>     点击右键保存图标.</source>
        <translation>     Right-click to save the icon.</translation>
    </message>
    <message>
        <source>文件</source>
        <extracomment>followed by the file&apos;s path</extracomment>
        <translation>The file </translation>
    </message>
    <message>
        <source>已存在.你想覆盖它吗?</source>
        <extracomment>after the file&apos;s path</extracomment>
        <translation> already exists. Do you want to overwrite it?</translation>
    </message>
</context>
<context>
    <name>WorkingFolder</name>
    <message>
        <source>无法创建临时文件夹 </source>
        <extracomment>followed by the folder&apos;s path</extracomment>
        <translation>Cannot create the temporary folder </translation>
    </message>
</context>
</TS>
