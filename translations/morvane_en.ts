<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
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
</TS>
