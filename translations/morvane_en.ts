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
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FilePreview</name>
    <message>
        <source>无法预览</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> 位</source>
        <extracomment>after the image&apos;s width x height x bit count</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IconExtractor</name>
    <message>
        <source>无法打开</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法打开文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>此文件不存在图标文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法写入文件</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IconInfo</name>
    <message>
        <source> 位 [</source>
        <extracomment>width x height x bit count, this text, then the byte count and &quot;字节]&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>字节]</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>捕获屏幕图像</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>宽</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>高</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>拖动下面的十字架以确定捕获区域</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>宽度=高度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>从剪贴板载入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>复制到剪贴板</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存为位图文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法写入文件</source>
        <extracomment>followed by the file&apos;s path</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TGifLoader</name>
    <message>
        <source>选择Gif图像</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择一个图像</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择框架:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>载入Gif</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存当前框架为位图文件.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存所有框架为位图文件.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>从下面选择一个框架</source>
        <extracomment>followed directly by the number of frames and &quot; 框架&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> 框架</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NO. </source>
        <extracomment>&quot;NO. &quot; + the frame under the pointer + this + the number of frames</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>     总框架: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>      选择框架: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法写入文件</source>
        <extracomment>followed by the file&apos;s path</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输入文件名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输入一个基本名称:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gif 框架已保存为:
</source>
        <extracomment>followed by the first two files written, one to a line, then &quot;...
...
and so on.&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TIconConverter</name>
    <message>
        <source>图标信息</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>载入图标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>捕获图标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改图标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存图标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>帮助</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关于</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>主页</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存为ICON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存为PNG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存为BMP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置BMP背景颜色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法打开</source>
        <extracomment>followed by the file&apos;s path and &quot;!&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>此文件不存在图标文件!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法写入文件</source>
        <extracomment>followed by the file&apos;s path</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图片</source>
        <extracomment>&quot;图片&quot; + path + &quot;太大&quot; + [&quot;(&quot; + width x height + &quot;像素)&quot;] + &quot;, 无法转换为图标.&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>太大</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>像素)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, 无法转换为图标.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法读取图片</source>
        <extracomment>followed by the picture&apos;s path
----------
followed by the picture file&apos;s path</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, 文件已损坏或不是图片.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法打开文件</source>
        <extracomment>followed by the file&apos;s path</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图标文件</source>
        <extracomment>followed by the ICO file&apos;s path
----------
the ICO file&apos;s path, this text, the largest number of images, then the next text</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已存在. 你想插入当前图标或覆盖吗?

&apos;Yes&apos; 插入,&apos;No&apos; 覆盖.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>插入或覆盖</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>的图标多于</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>个, 无法插入当前图标.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已损坏, 无法插入当前图标.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TIconEditor</name>
    <message>
        <source>撤消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl + Z  撤消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>重做</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl + Y  重做</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法写入文件</source>
        <extracomment>followed by the file&apos;s path</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>色位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除部分透明度 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不透明</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;&lt; 上一步</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>完成</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>背景</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>颜色刷</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>纯色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>透明色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>工具</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>填充</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>填色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>相似性 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>笔尺寸</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>缩放</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下一步 &gt;&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>宽度: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>高度: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>宽</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>高</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图标尺寸</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>宽度=高度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>伸展</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>平滑</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自动图标识别</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>画布背景颜色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>开始</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>透明</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 位  ( 2    色)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4 位 ( 16   色)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8 位 ( 256  色)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>16位 ( 真色彩)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>24位 ( 真色彩)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>32位 ( 真色彩)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>调整图标尺寸</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择透明颜色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择透明颜色.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>编辑图标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置图标颜色位数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置图标颜色位数.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>按箭头键调整光标位置.按空格键或Enter键填色.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>按箭头键调整光标位置.按空格键或Enter键取色.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TListIcons</name>
    <message>
        <source>提取图标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选取图标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最初</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>返回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下一步</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最后</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加图标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全部保存为一个</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>刷新</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除选定的图标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存选择的图标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存所有图标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存所有图标为一个文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法打开</source>
        <extracomment>followed by the file&apos;s path and &quot;!&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存选择图标为:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输入一个基本名称:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图标已被保存为:</source>
        <extracomment>followed by the first two files written, one to a line, then &quot;...
...
and so on.&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输入文件名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图标已修改,你想保存吗?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>     点击右键保存图标.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
